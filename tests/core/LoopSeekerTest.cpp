// The loop seeker against the tick loop: what it finds is a loop the machine
// really runs (the same state, head symbol and shift again and again, and no
// halt), the two kinds students write are found with their periods, and the
// replay after it tells the step the loop really begins at.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/LoopSeeker.h"
#include "core/LoopStart.h"
#include "fuzz/LoopReplay.h"
#include "tests/core/MachineFixture.h"
#include "tests/core/RandomMachines.h"

namespace turing::testing {
namespace {

// Ticks `m` until `steps` step calls are about to begin or `maxTicks` pass;
// `counted` holds the steps begun so far.
void TickToStep(Machine& m, uint64_t& counted, uint64_t steps, uint64_t& ticks, uint64_t maxTicks) {
    while (ticks < maxTicks && !m.Idle() && !(counted == steps && !m.Moving)) {
        if (!m.Moving) ++counted;
        m.Tick();
        ++ticks;
    }
}

// Seeks a loop from the machine as it stands, after `stepsBefore` steps.
std::optional<Loop> Seek(Machine& m, uint64_t maxTicks, uint64_t stepsBefore = 0) {
    LoopSeeker seeker;
    seeker.play(m, maxTicks, stepsBefore, [&m] { m.Tick(); });
    return seeker.found();
}

class LoopSeekerTest : public MachineTest {};

TEST_F(LoopSeekerTest, FindsRepeatsAndWalksWithTheirPeriodAndShift) {
    struct Case {
        const char* name;
        std::initializer_list<RuleSpec> rules;
        const char* tape;
        uint64_t period;
        int64_t shift;
    };
    const Case cases[] = {
        {"two-cell bounce", {{1, '1', 'L', 2}, {2, '^', 'R', 1}}, "1", 2, 0},
        {"flip in place", {{1, 'a', 'b', 2}, {2, 'b', 'a', 1}}, "a", 2, 0},
        {"bounce writing both ends",
         {{1, 'a', 'b', 2},
          {2, 'b', 'L', 3},
          {3, 'a', 'b', 4},
          {4, 'b', 'R', 5},
          {5, 'b', 'a', 6},
          {6, 'a', 'L', 7},
          {7, 'b', 'a', 8},
          {8, 'a', 'R', 1}},
         "aa",
         8,
         0},
        {"walk right writing", {{1, '^', '1', 2}, {2, '1', 'L', 1}}, "", 2, 1},
        {"walk left over blank", {{1, '^', 'R', 1}, {1, 'x', 'R', 1}}, "xxx", 1, -1},
        // Two steps right, one back, over blank: one cell further every three steps.
        {"zigzag right", {{1, '^', 'L', 2}, {2, '^', 'L', 3}, {3, '^', 'R', 1}}, "", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.rules);
        setTape(c.tape);
        machine.TapeCounter = 50;
        machine.Run();
        const Machine start = machine;
        const std::optional<Loop> loop = Seek(machine, 10000, 1);
        ASSERT_TRUE(loop.has_value());
        EXPECT_EQ(loop->period, c.period);
        EXPECT_EQ(loop->shift, c.shift);
        EXPECT_TRUE(ReplaysLoop(start, *loop, 20));
    }
}

TEST_F(LoopSeekerTest, NothingFoundInRunsThatHaltOrOnlyGrow) {
    // A binary counter never repeats itself; a walk that halts at a mark far
    // off looks like a walk over blank tape until it finds the mark.
    struct Case {
        const char* name;
        std::initializer_list<RuleSpec> rules;
        std::string tape;
    };
    const Case cases[] = {
        {"counter",
         {{1, '0', 'L', 1},
          {1, '1', 'L', 1},
          {1, '^', 'R', 2},
          {2, '1', '0', 3},
          {3, '0', 'R', 2},
          {2, '0', '1', 4},
          {2, '^', '1', 4},
          {4, '1', 'L', 4},
          {4, '0', 'L', 4},
          {4, '^', 'R', 1}},
         "0"},
        {"walk to a far mark", {{1, '^', 'L', 1}, {1, 'x', 'H', 0}}, "^" + std::string(3000, '^') + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.rules);
        setTape(c.tape);
        machine.TapeCounter = 50;
        machine.Run();
        EXPECT_FALSE(Seek(machine, 50000, 1).has_value());
    }
}

// The machine as Run's first step is about to begin: step 0 of the run.
Machine BeforeFirstStep(const Machine& loaded) {
    Machine m = loaded;
    m.CurState = 1;
    m.Running = true;
    return m;
}

TEST_F(LoopSeekerTest, TheLoopBeginsAtItsFirstStepWithItsLeastPeriod) {
    struct Case {
        const char* name;
        std::initializer_list<RuleSpec> rules;
        std::string tape;
        uint64_t fromStep;
        uint64_t period;
    };
    const Case cases[] = {
        {"two-cell bounce", {{1, '1', 'L', 2}, {2, '^', 'R', 1}}, "1", 0, 2},
        {"writing the symbol it reads", {{1, '^', '^', 1}}, "", 0, 1},
        {"walk past 1011", {{1, '1', 'L', 1}, {1, '0', 'L', 1}, {1, '^', 'L', 1}}, "1011", 4, 1},
        {"sweep over 40 cells",
         {{1, 'a', 'L', 1}, {1, '^', 'R', 2}, {2, 'a', 'R', 2}, {2, '^', 'L', 1}},
         std::string(40, 'a'),
         0,
         82},
        // Fills 30 cells, then flips the last one for ever.
        {"fill, then flip",
         {{1, '^', 'a', 2}, {2, 'a', 'L', 3}, {3, '^', 'a', 2}, {3, 'a', 'b', 4}, {4, 'b', 'a', 3}},
         std::string(29, '^') + "a",
         58,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRules(c.rules);
        setTape(c.tape);
        machine.TapeCounter = 60;
        const Machine origin = BeforeFirstStep(machine);
        machine.Run();
        const std::optional<Loop> found = Seek(machine, 1 << 22, 1);
        ASSERT_TRUE(found.has_value());
        const Loop first = FirstStepOfLoop(origin, 0, *found);
        EXPECT_EQ(first.fromStep, c.fromStep);
        EXPECT_EQ(first.period, c.period);
        EXPECT_EQ(first.shift, found->shift);
        // A multiple of the period, as a later snapshot may match, comes down to it.
        const Loop thrice = FirstStepOfLoop(origin, 0, Loop{found->fromStep, 3 * found->period, 3 * found->shift});
        EXPECT_EQ(thrice.fromStep, c.fromStep);
        EXPECT_EQ(thrice.period, c.period);
    }
}

// A move phase outside the move's table never ends: the replay from such
// an origin cannot reach a step, and must say so instead of waiting.
TEST_F(LoopSeekerTest, NoFirstStepFromAMoveThatNeverEnds) {
    setRules({{1, '1', 'L', 2}, {2, '^', 'R', 1}});
    setTape("1");
    Machine origin = BeforeFirstStep(machine);
    origin.Moving = true;
    origin.MovePhase = 9;
    const Loop found{6, 4, 0};
    const Loop first = FirstStepOfLoop(origin, 0, found);
    EXPECT_EQ(first.fromStep, found.fromStep);
    EXPECT_EQ(first.period, found.period);
}

// Random machines, each seeking after a random stretch of ticks: every loop
// found holds when the tick loop replays it, and where it begins and its
// least period are those that trying every step and period finds.
TEST(LoopSeekerDifferential, EveryLoopFoundInRandomMachinesIsReal) {
    RandomMachines machines(20261217);
    int found = 0;
    int tried = 0;
    for (int i = 0; i < 20000; ++i) {
        Watched w = machines.next();
        Machine& m = w.machine;
        const Machine start = m;
        uint64_t counted = 0;
        uint64_t ticks = 0;
        TickToStep(m, counted, UINT64_MAX, ticks, static_cast<uint64_t>(machines.pick(0, 300)));
        const std::optional<Loop> loop = Seek(m, static_cast<uint64_t>(machines.pick(0, 3000)), counted);
        if (!loop) continue;
        ++found;
        SCOPED_TRACE("machine " + std::to_string(i) + ": " + Describe(w) + " " + DescribeRules(start));
        ASSERT_TRUE(ReplaysLoop(start, *loop, 12));
        Machine origin = start;
        origin.View = nullptr;
        uint64_t none = 0;
        uint64_t moveTicks = 0;
        TickToStep(origin, none, 0, moveTicks, 8);
        const Loop first = FirstStepOfLoop(origin, 0, *loop);
        ASSERT_TRUE(ReplaysLoop(start, first, 12));
        if (loop->fromStep > 400) continue;
        const std::optional<Loop> byTrying = FirstLoopByTrying(origin, loop->fromStep, loop->period);
        ASSERT_TRUE(byTrying.has_value());
        ++tried;
        EXPECT_EQ(first.fromStep, byTrying->fromStep);
        EXPECT_EQ(first.period, byTrying->period);
        EXPECT_EQ(first.shift, byTrying->shift);
    }
    // Enough of them loop for the comparison to mean something.
    EXPECT_GT(found, 2000);
    EXPECT_GT(tried, 2000);
}

// Random machines, each looked over to a random limit from the start: every
// loop whose start plus two periods lies within the limit is found, and
// every loop found is real, however long the period.
TEST(LoopSeekerToLimit, FindsEveryLoopThatRepeatsTwiceBeforeTheLimit) {
    RandomMachines machines(20270105);
    int fitting = 0;
    for (int i = 0; i < 10000; ++i) {
        Watched w = machines.next();
        Machine origin = w.machine;
        origin.View = nullptr;
        uint64_t none = 0;
        uint64_t moveTicks = 0;
        TickToStep(origin, none, 0, moveTicks, 8);
        SCOPED_TRACE("machine " + std::to_string(i) + ": " + Describe(w) + " " + DescribeRules(origin));
        const std::optional<Loop> truth = FirstLoopByTrying(origin, 200, 200);
        std::optional<uint64_t> fits;
        if (truth) fits = TicksToStep(origin, truth->fromStep + 2 * truth->period, 1 << 16);
        // Tight at the limit, a little beyond it, and anywhere short of it.
        const uint64_t limit = !fits                      ? static_cast<uint64_t>(machines.pick(0, 4000))
                               : machines.pick(0, 2) == 0 ? *fits
                               : machines.pick(0, 1) == 0 ? *fits + static_cast<uint64_t>(machines.pick(1, 40))
                                                          : static_cast<uint64_t>(machines.pick(0, 4000));
        Machine m = origin;
        LoopSeeker seeker;
        seeker.beginToLimit(limit, 0);
        seeker.goOn(m, limit, [&m] { m.Tick(); });
        ASSERT_TRUE(seeker.ended());
        if (fits && *fits <= limit) {
            ++fitting;
            ASSERT_TRUE(seeker.found().has_value()) << "a loop from step " << truth->fromStep << " every "
                                                    << truth->period << " steps, within " << *fits << " ticks";
        }
        if (!seeker.found()) continue;
        ASSERT_TRUE(ReplaysLoop(origin, *seeker.found(), 12));
        const Loop first = FirstStepOfLoop(origin, 0, *seeker.found());
        ASSERT_TRUE(truth.has_value());
        EXPECT_EQ(first.fromStep, truth->fromStep);
        EXPECT_EQ(first.period, truth->period);
    }
    // Enough of them fit for the test to mean something.
    EXPECT_GT(fitting, 1200);
}

// A look cut into pieces of any size ends as the whole look does: the same
// ticks played, the same loop or none, and the machine left the same.
TEST(LoopSeekerInPieces, EndsAsTheWholeLook) {
    RandomMachines machines(20270104);
    int found = 0;
    for (int i = 0; i < 4000; ++i) {
        Watched w = machines.next();
        uint64_t counted = 0;
        uint64_t ticks = 0;
        TickToStep(w.machine, counted, UINT64_MAX, ticks, static_cast<uint64_t>(machines.pick(0, 300)));
        const uint64_t maxTicks = static_cast<uint64_t>(machines.pick(0, 3000));
        Watched whole = w;
        LoopSeeker wholeSeeker;
        const uint64_t wholePlayed =
            wholeSeeker.play(whole.machine, maxTicks, counted, [&whole] { whole.machine.Tick(); });
        found += wholeSeeker.found().has_value() ? 1 : 0;
        const uint64_t randomPiece = static_cast<uint64_t>(machines.pick(1, 50));
        for (const uint64_t piece : {uint64_t{1}, uint64_t{7}, uint64_t{1000}, randomPiece}) {
            SCOPED_TRACE("machine " + std::to_string(i) + " in pieces of " + std::to_string(piece));
            Watched cut = w;
            LoopSeeker seeker;
            seeker.begin(maxTicks, counted);
            uint64_t played = 0;
            while (!seeker.ended()) played += seeker.goOn(cut.machine, piece, [&cut] { cut.machine.Tick(); });
            EXPECT_EQ(played, wholePlayed);
            ASSERT_EQ(seeker.found().has_value(), wholeSeeker.found().has_value());
            if (seeker.found()) {
                EXPECT_EQ(seeker.found()->fromStep, wholeSeeker.found()->fromStep);
                EXPECT_EQ(seeker.found()->period, wholeSeeker.found()->period);
                EXPECT_EQ(seeker.found()->shift, wholeSeeker.found()->shift);
            }
            EXPECT_EQ(Describe(cut), Describe(whole));
        }
    }
    EXPECT_GT(found, 400);
}

}  // namespace
}  // namespace turing::testing
