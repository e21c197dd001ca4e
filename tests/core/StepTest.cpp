/*
 * Checks what single steps do to the tape, state, count and labels, mostly by calling Step
 * directly instead of Tick. A step counts itself and sets Running, then scans the rules from the
 * first down, with a stop test for state 0 before each. A write or move ends the scan; a hold rule
 * ('H') changes the state and the scan goes on below it. setRules takes the symbol before the
 * action, whereas a bare TRule has the action first.
 */
#include "tests/core/MachineFixture.h"

namespace turing::testing {
namespace {

TEST_F(MachineTest, HoldRuleChainsToALaterRuleInTheSameStep) {
    setRules({{1, 'a', 'H', 2}, {2, 'a', 'x', 3}});
    setTape("a");
    machine.CurState = 1;
    // The 99 must be gone afterwards: Step replaces old contents with the rules of its own scan.
    std::vector<std::size_t> applied{99};
    machine.AppliedRules = &applied;
    machine.Step();
    EXPECT_EQ(applied, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(machine.HeadCell(), 'x');
    EXPECT_EQ(machine.CurState, 3);
    EXPECT_EQ(view.writes(StatusLabel::State), 2);
    EXPECT_EQ(label(StatusLabel::State), "3");
    EXPECT_EQ(machine.CallCount, 1);
    EXPECT_TRUE(machine.Running);
}

TEST_F(MachineTest, EarlierRuleIsNotRetriedAfterAHoldRule) {
    // The hold rule is rule 2, so the scan is already past rule 1 when the state becomes 2. Rule 1
    // gets its turn in the next step, which starts from the top again.
    setRules({{2, 'a', 'x', 3}, {1, 'a', 'H', 2}});
    setTape("a");
    machine.CurState = 1;
    machine.Step();
    EXPECT_EQ(machine.CurState, 2);
    EXPECT_EQ(machine.HeadCell(), 'a');
    machine.Step();
    EXPECT_EQ(machine.CurState, 3);
    EXPECT_EQ(machine.HeadCell(), 'x');
    EXPECT_EQ(machine.CallCount, 2);
}

TEST_F(MachineTest, HaltFoundAtTheNextStopTest) {
    struct Case {
        const char* name;
        bool haltRuleIsLast;
        bool runningAfterFirstStep;
    };
    // A halt rule in last place has no stop test after it, so Running stays true until the next
    // step. With another rule below, the test before that rule stops the machine in the same step.
    for (const Case& c : {Case{"last rule", true, true}, Case{"rules follow", false, false}}) {
        SCOPED_TRACE(c.name);
        if (c.haltRuleIsLast) setRules({{1, 'a', 'H', 0}});
        else setRules({{1, 'a', 'H', 0}, {5, 'b', 'c', 5}});
        setTape("a");
        machine.CurState = 1;
        machine.CallCount = 0;
        machine.Step();
        EXPECT_EQ(machine.Running, c.runningAfterFirstStep);
        machine.Step();
        EXPECT_FALSE(machine.Running);
        EXPECT_EQ(machine.CallCount, 2);
    }
}

TEST_F(MachineTest, ActionsOnlyUpperCaseLettersMove) {
    struct Case {
        char action;
        char cellAfter;
        bool moving;
        int32_t phase;
    };
    // Lower-case letters are ordinary symbols and get written; 'R' and 'L' leave the cell as it is
    // and start a move.
    const Case cases[] = {
        {'r', 'r', false, 0}, {'l', 'l', false, 0}, {'h', 'h', false, 0},
        {'^', '^', false, 0}, {'R', 'a', true, 3},  {'L', 'a', true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        setRules({{1, 'a', c.action, 1}});
        setTape("ab");
        machine.CurState = 1;
        machine.Moving = false;
        machine.MovePhase = 0;
        machine.Step();
        EXPECT_EQ(machine.HeadCell(), c.cellAfter);
        EXPECT_EQ(machine.Tape.size(), 4u);
        EXPECT_EQ(machine.Moving, c.moving);
        EXPECT_EQ(machine.MovePhase, c.phase);
        EXPECT_EQ(machine.HeadPos, 0);  // a move changes it only on its second tick
    }
}

TEST_F(MachineTest, BlankSymbolMatchesABlankCell) {
    setRules({{1, '^', '1', 2}});
    setTape("^");
    machine.CurState = 1;
    machine.Step();
    EXPECT_EQ(machine.HeadCell(), '1');
}

// A write shows at once, drawn in place: no growth, so no field or label but
// the step's own changes, even with the head near the tape's right end.
TEST_F(MachineTest, WriteRedrawsTheStripInPlaceWithoutGrowth) {
    setRules({{1, 'a', 'b', 1}});
    setTape("xya", 2);
    machine.TapeCounter = 10;  // a drawing at index 2 would grow the tape
    machine.CurState = 1;
    machine.Step();
    EXPECT_TRUE(view.drawings.empty());
    ASSERT_EQ(view.inPlaceRedraws.size(), 1u);
    EXPECT_EQ(view.inPlaceRedraws[0].tape, "^^xyb");
    EXPECT_EQ(view.inPlaceRedraws[0].index, 2);
    EXPECT_EQ(machine.TapeCounter, 10);
    EXPECT_EQ(machine.HeadPos, 2);
    EXPECT_EQ(view.writes(StatusLabel::HeadPosition), 0);
    EXPECT_EQ(view.writes(StatusLabel::TapeLength), 0);
}

TEST_F(MachineTest, WriteRedrawsNothingWhenTheCellKeepsItsSymbolOrAMovePlays) {
    setRules({{1, 'a', 'a', 1}, {1, 'b', 'c', 1}});
    setTape("a");
    machine.CurState = 1;
    machine.Step();  // writes the symbol already there
    setTape("b");
    machine.RequestMoveRight();  // a move still playing: its phases draw the strip
    machine.Step();
    EXPECT_EQ(machine.HeadCell(), 'c');
    EXPECT_TRUE(view.inPlaceRedraws.empty());
}

TEST_F(MachineTest, StepWithoutRulesOnlyCounts) {
    for (int32_t count : {0, -1, -5}) {
        SCOPED_TRACE(count);
        // Size 1 is entry 0 alone, size 0 a table without even that.
        machine.Rules.resize(count >= 0 ? 1 : 0);
        machine.RuleCount = count;
        machine.CurState = 0;
        machine.Running = false;
        machine.Step();
        EXPECT_TRUE(machine.Running);  // no stop test without rules
        EXPECT_EQ(view.writes(StatusLabel::State), 0);
    }
    EXPECT_EQ(label(StatusLabel::CallCount), "3");
}

TEST_F(MachineTest, StepInStateZeroCountsAndStops) {
    setRules({{1, 'a', 'b', 1}});
    setTape("a");
    machine.CurState = 0;
    machine.Resume();
    // The step is counted although the stop test ends it before rule 1 is tried.
    machine.Step();
    EXPECT_FALSE(machine.Running);
    EXPECT_EQ(machine.CallCount, 1);
    EXPECT_EQ(machine.HeadCell(), 'a');
}

TEST_F(MachineTest, CountBeyondTheTableTriesOnlyExistingEntries) {
    setRules({{1, 'z', 'y', 1}, {1, 'a', 'b', 2}});
    machine.RuleCount = 1000;
    setTape("a");
    machine.CurState = 1;
    machine.Step();
    EXPECT_EQ(machine.HeadCell(), 'b');

    // RuleCount is still 1000 here, but now not even entry 0 exists.
    machine.Rules.resize(0);
    machine.Step();
    EXPECT_TRUE(machine.Running);
}

TEST_F(MachineTest, WritePastTheTapeEndPadsWithBlanks) {
    setRules({{1, '^', 'x', 1}});
    machine.Tape.assign("ab");
    // The head is at index 3 + 2 = 5. Reading past the end gives a blank, which matches the rule,
    // and the write first fills indexes 2 to 4 with blanks.
    machine.HeadPos = 3;
    machine.CurState = 1;
    machine.Step();
    EXPECT_EQ(machine.Tape, "ab^^^x");
}

TEST_F(MachineTest, RunRestartsFromStateOneAndStepsAtOnce) {
    setRules({{1, 'a', 'b', 2}, {2, 'b', 'c', 3}});
    setTape("a");
    // Run discards both values: the count restarts at 0 and its own first step makes it 1, and
    // state 1 replaces 7 before rule 1 leads to 2.
    machine.CallCount = 41;
    machine.CurState = 7;
    machine.Run();
    EXPECT_EQ(machine.CallCount, 1);
    EXPECT_EQ(label(StatusLabel::CallCount), "1");
    EXPECT_EQ(machine.CurState, 2);
    EXPECT_EQ(machine.HeadCell(), 'b');
}

TEST_F(MachineTest, PauseNextHaltSetOnlyTheirFields) {
    machine.HeadPos = 9;
    machine.CurState = 4;
    machine.CallCount = 12;
    machine.Resume();
    EXPECT_TRUE(machine.Running);
    machine.Pause();
    EXPECT_FALSE(machine.Running);
    machine.Resume();
    // Halt puts HeadPos back to 0 without a drawing or a label write, so the view keeps what it
    // showed.
    machine.Halt();
    EXPECT_FALSE(machine.Running);
    EXPECT_EQ(machine.HeadPos, 0);
    EXPECT_EQ(machine.CurState, 4);
    EXPECT_EQ(machine.CallCount, 12);
    EXPECT_TRUE(view.drawings.empty());
    EXPECT_EQ(view.writes(StatusLabel::HeadPosition), 0);
}

TEST_F(MachineTest, RuleIndexMatchesALinearScan) {
    // Many rules for the same state and symbol, with hold chains and states
    // outside the dense index: the first match in table order must win.
    std::vector<TRule> entries(1);
    // Rule i + 1 leads from state 1000 + i % 3 to the next of three states, so one step from state
    // 1000 applies all 40 in turn. Rule 40 (i = 39) goes from 1000 to 1001, where rule 41 writes
    // 'w' and ends the step.
    for (int i = 0; i < 40; ++i) entries.push_back({1000 + i % 3, 'H', 'a', 1000 + (i + 1) % 3});
    entries.push_back({1001, 'w', 'a', -7});
    entries.push_back({1002, 'v', 'a', -7});
    machine.Rules.assign(entries);
    machine.RuleCount = static_cast<int32_t>(entries.size() - 1);
    setTape("a");
    machine.CurState = 1000;
    machine.Step();
    EXPECT_EQ(machine.HeadCell(), 'w');  // the chain ends in state 1001 after rule 40
    EXPECT_EQ(machine.CurState, -7);
}

}  // namespace
}  // namespace turing::testing
