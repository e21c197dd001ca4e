/*
 * Drives the machine tick by tick and checks what a head move does to its position, the drawings
 * and the status labels. A request only prepares the move; the next three ticks draw it, the
 * second also changes HeadPos, and the third writes the label and ends the move. Left raises
 * HeadPos and right lowers it. While Moving is set a tick takes no step; afterwards a running
 * machine takes one step per tick.
 */
#include "tests/core/MachineFixture.h"

namespace turing::testing {
namespace {

class TickTest : public MachineTest {
protected:
    TickTest() {
        machine.Tape.assign(std::string(60, 'x'));
        machine.TapeCounter = 50;
    }
};

TEST_F(TickTest, MoveLeftPlaysOverThreeTicks) {
    machine.HeadPos = 5;
    machine.RequestMoveLeft();
    EXPECT_TRUE(view.drawings.empty());  // the request draws nothing

    // The second tick still draws index 5, shifted by a whole 16-pixel cell, and only then does
    // HeadPos become 6. The third draws index 6 unshifted.
    const int expectedShift[] = {8, 16, 0};
    const int32_t expectedIndex[] = {5, 5, 6};
    const int32_t headAfter[] = {5, 6, 6};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        machine.Tick();
        ASSERT_EQ(view.drawings.size(), static_cast<std::size_t>(t + 1));
        EXPECT_EQ(view.drawings.back().shift, expectedShift[t]);
        EXPECT_EQ(view.drawings.back().index, expectedIndex[t]);
        EXPECT_EQ(view.repaints, t + 1);
        EXPECT_EQ(machine.HeadPos, headAfter[t]);
        EXPECT_EQ(view.writes(StatusLabel::HeadPosition), t == 2 ? 1 : 0);
    }
    EXPECT_FALSE(machine.Moving);
    EXPECT_EQ(label(StatusLabel::HeadPosition), "6");
    EXPECT_EQ(machine.CallCount, 0);  // not running: no step
    machine.Tick();
    EXPECT_EQ(view.drawings.size(), 3u);
}

TEST_F(TickTest, MoveRightFromZeroGrowsTheTapeOnTheLeft) {
    machine.Tape.assign("abcdef");
    const char leftOfHead = machine.Tape.at(1);
    machine.RequestMoveRight();
    ticks(2);
    // HeadPos is -1 only between the second and the third tick. The third grows the tape in front
    // and brings HeadPos back to 0, so the head reads the 'b' noted before the move.
    EXPECT_EQ(machine.HeadPos, -1);
    EXPECT_EQ(view.drawings[1].shift, -16);
    machine.Tick();
    EXPECT_EQ(machine.HeadPos, 0);
    EXPECT_EQ(machine.TapeCounter, 51);
    EXPECT_EQ(label(StatusLabel::HeadPosition), "0");
    EXPECT_EQ(machine.HeadCell(), leftOfHead);
}

TEST_F(TickTest, ALaterRequestRestartsTheMove) {
    // Left then Right before a tick: only the Right plays.
    machine.HeadPos = 5;
    machine.RequestMoveLeft();
    machine.RequestMoveRight();
    ticks(3);
    EXPECT_EQ(machine.HeadPos, 4);
    EXPECT_EQ(view.drawings[0].shift, -8);

    // Right after two ticks of a Left: the Left's change stays, the Right plays in full.
    const int headWritesBefore = view.writes(StatusLabel::HeadPosition);
    machine.HeadPos = 5;
    machine.RequestMoveLeft();
    ticks(2);
    EXPECT_EQ(machine.HeadPos, 6);
    machine.RequestMoveRight();
    ticks(3);
    EXPECT_EQ(machine.HeadPos, 5);
    // One write, not two: the interrupted Left never reached its third tick, where the label is
    // written.
    EXPECT_EQ(view.writes(StatusLabel::HeadPosition) - headWritesBefore, 1);
    EXPECT_EQ(label(StatusLabel::HeadPosition), "5");
}

TEST_F(TickTest, NoStepWhileMovingAndOneStepPerTickAfter) {
    // In these rows the symbol read comes before the action, so this rule reads x and moves left.
    setRules({{1, 'x', 'L', 1}});
    machine.CurState = 1;
    machine.Step();  // requests a move
    EXPECT_EQ(machine.CallCount, 1);
    ticks(3);
    EXPECT_EQ(machine.CallCount, 1);
    machine.Tick();
    EXPECT_EQ(machine.CallCount, 2);
    EXPECT_TRUE(machine.Moving);
}

TEST_F(TickTest, RunControlsDuringAMove) {
    struct Case {
        const char* name;
        void (Machine::*control)();
        int32_t headAfter;
        bool stepsAfterMove;
    };
    // The control comes after one tick, when HeadPos is still 5. Pause and Resume let the move end
    // at 6; Halt puts HeadPos at 0, and the second tick then makes it 1.
    const Case cases[] = {
        {"pause", &Machine::Pause, 6, false},
        {"next", &Machine::Resume, 6, true},
        {"halt", &Machine::Halt, 1, false},  // phases go on from 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one machine, so its state is set again each time. The rule writes y and
        // requests no move, so the extra tick at the end adds at most one call.
        setRules({{1, 'x', 'y', 1}});
        machine.HeadPos = 5;
        machine.CurState = 1;
        machine.CallCount = 0;
        machine.Running = true;
        machine.RequestMoveLeft();
        machine.Tick();
        (machine.*c.control)();
        ticks(2);
        EXPECT_FALSE(machine.Moving);
        EXPECT_EQ(machine.HeadPos, c.headAfter);
        machine.Tick();
        EXPECT_EQ(machine.CallCount, c.stepsAfterMove ? 1 : 0);
    }
}

TEST_F(TickTest, RunDuringAMoveStepsAtOnceAndRestartsTheAnimation) {
    setRules({{1, 'x', 'R', 1}});
    machine.HeadPos = 5;
    machine.RequestMoveLeft();
    ticks(2);  // HeadPos is 6 now
    machine.Run();
    EXPECT_EQ(machine.CallCount, 1);
    // The step's R has replaced the Left, and phase 3 means that all three ticks are still to
    // play, taking HeadPos from 6 to 5.
    EXPECT_EQ(machine.MovePhase, 3);
    ticks(3);
    EXPECT_EQ(machine.HeadPos, 5);
}

TEST_F(TickTest, UnknownPhaseDoesNothing) {
    machine.Moving = true;
    machine.MovePhase = 9;
    machine.Running = true;
    machine.Tick();
    EXPECT_TRUE(view.drawings.empty());
    EXPECT_EQ(machine.CallCount, 0);
    EXPECT_TRUE(machine.Moving);
}

TEST_F(TickTest, NoApplicableRuleKeepsCounting) {
    // The tape holds only x, so a rule for q never fits. Each of the five ticks still counts as a
    // call, but the state label is not written.
    setRules({{1, 'q', 'y', 1}});
    machine.CurState = 1;
    machine.Running = true;
    ticks(5);
    EXPECT_EQ(label(StatusLabel::CallCount), "5");
    EXPECT_TRUE(machine.Running);
    EXPECT_EQ(view.writes(StatusLabel::State), 0);
}

}  // namespace
}  // namespace turing::testing
