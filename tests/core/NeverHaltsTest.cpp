// The proofs that a machine never halts, against the tick loop: whatever
// they prove of a random machine, the machine then runs long without
// halting, stopping or getting stuck; and a machine that halts or gets
// stuck beyond the cells a short run reaches is never proven.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/BouncerProof.h"
#include "core/ClosedSetProof.h"
#include "core/NeverHalts.h"
#include "tests/core/MachineFixture.h"
#include "tests/core/RandomMachines.h"

namespace turing::testing {
namespace {

// Plays up to `ticks` ticks; false as soon as the machine stops or is stuck.
bool RunsOn(Machine m, uint64_t ticks) {
    m.View = nullptr;
    for (uint64_t i = 0; i < ticks; ++i) {
        if (m.Idle() || m.Stuck()) return false;
        m.Tick();
    }
    return true;
}

TEST(NeverHaltsDifferential, EveryProofOfARandomMachineHoldsInTheTickLoop) {
    RandomMachines machines(20270104);
    int proven = 0;
    int bouncers = 0;
    for (int i = 0; i < 10000; ++i) {
        Watched w = machines.next();
        Machine& m = w.machine;
        m.View = nullptr;
        for (int warm = machines.pick(0, 200); warm > 0 && !m.Idle(); --warm) m.Tick();
        const std::optional<Loop> loop = ProveNeverHalts(m, 0);
        if (!loop) continue;
        ++proven;
        bouncers += loop->kind == LoopKind::Bouncer ? 1 : 0;
        SCOPED_TRACE("machine " + std::to_string(i) + ": " + DescribeRules(m) + " tape [" + m.Tape.str() + "]");
        EXPECT_NE(loop->kind, LoopKind::Seen);
        ASSERT_TRUE(RunsOn(m, 200000));
    }
    // Enough of them are proven, each way, for the comparison to mean something.
    EXPECT_GT(proven, 1000);
    EXPECT_GT(bouncers, 100) << bouncers;
}

class NeverHaltsTest : public MachineTest {};

// Each machine sweeps right over its tape and meets, past the cells a short
// run reads, a cell that stops it: a proof must take in the whole tape.
TEST_F(NeverHaltsTest, NoProofOfAMachineThatStopsFarOff) {
    struct Case {
        const char* name;
        std::string tape;
        std::initializer_list<RuleSpec> rules;
    };
    const std::string far(300, '1');
    const Case cases[] = {
        {"halts at an x", far + "x", {{1, '1', 'L', 1}, {1, 'x', 'x', 0}}},
        {"stuck on an x", far + "x", {{1, '1', 'L', 1}}},
        // Each sweep left crosses the 1s two states by turns, and the right
        // end grows by one 1 a pass: on the second pass the sweep reaches
        // the left end in the state that halts.
        {"halts when the sweep's parity turns",
         "11",
         {{1, '1', 'L', 1},
          {1, '^', '1', 2},
          {2, '1', 'R', 3},
          {3, '1', 'R', 5},
          {5, '1', 'R', 3},
          {3, '^', 'L', 1},
          {5, '^', '^', 0}}},
        {"bounces, then halts at the x behind",
         "x" + far,
         {{1, '1', 'L', 2}, {2, '1', 'R', 3}, {3, '1', 'R', 3}, {3, 'x', 'x', 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.rules);
        setTape(c.tape, c.tape[0] == 'x' ? 1 : 0);
        machine.Run();
        ticks(12);
        EXPECT_FALSE(ProveNeverHalts(machine, 0).has_value());
        EXPECT_FALSE(ProveClosedSet(machine, uint64_t{1} << 20).has_value());
        EXPECT_FALSE(ProveBouncer(machine, 0, uint64_t{1} << 20).has_value());
    }
}

// The window widens until the set closes; the budget bounds the search.
TEST_F(NeverHaltsTest, TheClosedSetTakesTheNarrowestWindowWithinTheBudget) {
    // A bounce between two cells: whatever its window, it closes at once.
    setRules({{1, 'b', 'L', 2}, {2, '^', 'R', 1}});
    setTape("b");
    machine.Run();
    ticks(3);  // the first move
    EXPECT_EQ(ProveClosedSet(machine, 1000), 3);
    EXPECT_FALSE(ProveClosedSet(machine, 2).has_value());
}

// A ping-pong between two ends that each grow by a 1 a pass, and one whose
// ends grow by "ab" and "c": the blocks' growth each pass, from the first
// record at which the guessed blocks close.
TEST_F(NeverHaltsTest, ABouncerIsProvenWithWhatItsWallsGrowBy) {
    struct Case {
        const char* name;
        std::string tape;
        std::initializer_list<RuleSpec> rules;
        const char* growth;
    };
    const Case cases[] = {
        {"ping-pong",
         "1",
         {{1, '1', 'L', 1}, {1, '^', '1', 2}, {2, '1', 'R', 3}, {3, '1', 'R', 3}, {3, '^', '1', 4}, {4, '1', 'L', 1}},
         "11"},
        {"walls of ab and c",
         "c",
         {{1, 'a', 'L', 1},
          {1, 'b', 'L', 1},
          {1, 'c', 'L', 1},
          {1, '^', 'a', 5},
          {5, 'a', 'L', 6},
          {6, '^', 'b', 2},
          {2, 'b', 'R', 2},
          {2, 'a', 'R', 2},
          {2, 'c', 'R', 2},
          {2, '^', 'c', 3},
          {3, 'c', 'L', 1}},
         "cab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.rules);
        setTape(c.tape);
        machine.Run();
        ticks(400);
        while (machine.Moving) machine.Tick();
        const std::optional<Bouncer> bouncer = ProveBouncer(machine, 0, uint64_t{1} << 16);
        ASSERT_TRUE(bouncer.has_value());
        EXPECT_EQ(bouncer->growth, c.growth);
        EXPECT_TRUE(RunsOn(machine, 100000));
    }
}

}  // namespace
}  // namespace turing::testing
