/*
 * Compares the forecast of Stuck() with what the following Tick() really does, over various rule
 * tables, counts and run states. Each case sets up a fresh machine, asks Stuck() first because the
 * tick changes the state it judges, then checks both answers against the same expected value.
 */
#include "tests/core/MachineFixture.h"

namespace turing::testing {
namespace {

// Stuck() foretells the next tick: a step that applies no rule and leaves the
// machine running, so that only the step count changes.
TEST_F(MachineTest, StuckIsTheNextTickApplyingNoRule) {
    struct Case {
        const char* name;
        std::vector<TRule> table;  // entry 0 included
        int32_t ruleCount;
        int32_t state;
        bool running;
        bool moving;
        bool stuck;
    };
    const TRule oneA{1, 'b', 'a', 1};  // state 1 reading a writes b
    // State 0 stops the machine only if there is a rule to try, hence the two different answers
    // for it.
    const std::vector<Case> cases = {
        {"a rule for the state and symbol", {{}, oneA}, 1, 1, true, false, false},
        {"no rule for the symbol", {{}, {1, 'b', 'x', 1}}, 1, 1, true, false, true},
        {"no rule for the state", {{}, {2, 'b', 'a', 1}}, 1, 1, true, false, true},
        {"no rules at all", {{}}, 0, 1, true, false, true},
        {"count -1 and no table", {}, -1, 1, true, false, true},
        {"the matching rule lies past the count", {{}, {1, 'b', 'x', 1}, oneA}, 1, 1, true, false, true},
        {"a count past the table tries what exists", {{}, oneA}, 5, 1, true, false, false},
        {"an H rule applies, though it goes nowhere", {{}, {1, 'H', 'a', 7}}, 1, 1, true, false, false},
        {"state 0 stops the machine", {{}, oneA}, 1, 0, true, false, false},
        {"state 0 without rules only counts", {{}}, 0, 0, true, false, true},
        {"paused", {{}}, 0, 1, false, false, false},
        {"a move plays first", {{}}, 0, 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check below for a CallCount of 1 needs a count that starts at 0. The new machine
        // also drops the pointer to the previous case's list, whose lifetime has ended.
        machine = Machine{};
        machine.Rules.assign(c.table);
        machine.RuleCount = c.ruleCount;
        setTape("a");
        machine.CurState = c.state;
        machine.Running = c.running;
        machine.Moving = c.moving;
        machine.MovePhase = 0;
        EXPECT_EQ(machine.Stuck(), c.stuck);

        std::vector<std::size_t> applied;
        machine.AppliedRules = &applied;
        const std::string tape = machine.Tape.str();
        machine.Tick();
        // The empty list matters: a rule that writes the symbol already there and keeps its state
        // would leave tape and state unchanged too. The count shows that a step did begin.
        const bool onlyCounted = c.running && !c.moving && applied.empty() && machine.Running && !machine.Moving &&
                                 machine.CurState == c.state && machine.Tape.str() == tape && machine.CallCount == 1;
        EXPECT_EQ(onlyCounted, c.stuck);
    }
}

}  // namespace
}  // namespace turing::testing
