// The fast run loop against the tick it must agree with: for random machines
// and for the shipped programs, RunTicks and a plain loop of Tick end
// in the same machine, with the same labels, after the same ticks, and a
// watcher of the fast loop sees the steps a watcher of each tick sees.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/FastRun.h"
#include "core/Machine.h"
#include "core/StepTable.h"
#include "programfile/Loader.h"
#include "tests/core/RandomMachines.h"
#include "tests/support/DrawingRecord.h"

namespace turing::testing {
namespace {

// The runner's loop before the fast one: tick by tick, with its stop tests.
uint64_t PlainTicks(Machine& m, uint64_t maxTicks, bool stopWhenStuck) {
    uint64_t done = 0;
    for (; done < maxTicks && !m.Idle() && !(stopWhenStuck && m.Stuck()); ++done) m.Tick();
    return done;
}

// One step as a recorder of the run sees it: the head cell's place, the
// symbol found there and the one left. The place is the cell's tape offset
// less the blanks put in front so far, so a loop that grows the tape after
// its steps tells the same places as the ticks.
struct SeenStep {
    int64_t cell;
    char read;
    char left;
    bool operator==(const SeenStep&) const = default;
};

struct Seen {
    std::vector<SeenStep> steps;
    int64_t prepended = 0;
};

// Watches the plain tick loop step by step.
uint64_t PlainTicksSeen(Machine& m, uint64_t maxTicks, bool stopWhenStuck, Seen& seen) {
    uint64_t done = 0;
    for (; done < maxTicks && !m.Idle() && !(stopWhenStuck && m.Stuck()); ++done) {
        seen.prepended += m.LeftGrowthOfNextTick();
        const bool steps = !m.Moving && m.Running;
        const SeenStep before{m.HeadCellOffset() - seen.prepended, m.HeadCell(), 0};
        m.Tick();
        if (steps) seen.steps.push_back({before.cell, before.read, m.HeadCell()});
    }
    return done;
}

// The fast loop's watcher of steps, its steps spelled out one by one and its
// ticks watched as above.
struct SeeingWatcher {
    Seen& seen;
    void steps(int64_t cell, uint8_t read, uint8_t written, uint64_t count) {
        const int64_t place = cell - seen.prepended;
        seen.steps.push_back({place, static_cast<char>(read), static_cast<char>(written)});
        for (uint64_t i = 1; i < count; ++i)
            seen.steps.push_back({place, static_cast<char>(written), static_cast<char>(written)});
    }
    void tick(Machine& m, uint64_t) { PlainTicksSeen(m, 1, false, seen); }
};

// The same, taking sweeps and the loop's own growth of the tape.
struct SweepSeeingWatcher : SeeingWatcher {
    void sweep(int64_t cell, int8_t move, const uint8_t* at, uint64_t cells, const StepTable::Sweep& sweep) {
        for (uint64_t i = 0; i < cells; ++i) {
            const int64_t offset = move * static_cast<int64_t>(i);
            steps(cell + offset, at[offset], sweep.writes ? sweep.write : at[offset], sweep.calls);
        }
    }
    void grewLeft(int64_t cells) { seen.prepended += cells; }
};

// Plays `maxTicks` both ways from copies of `start` and compares the results,
// and the steps each kind of watcher of the fast loop sees with those a
// watcher of each tick sees.
void ExpectBothWaysAlike(const Watched& start, uint64_t maxTicks, bool stopWhenStuck) {
    Watched plain(start);
    Watched fast(start);
    const uint64_t plainTicks = PlainTicks(plain.machine, maxTicks, stopWhenStuck);
    const uint64_t fastTicks = RunTicks(fast.machine, maxTicks, stopWhenStuck);
    EXPECT_EQ(fastTicks, plainTicks);
    EXPECT_EQ(Describe(fast), Describe(plain));

    Watched plainSeen(start);
    Seen plainSteps;
    PlainTicksSeen(plainSeen.machine, maxTicks, stopWhenStuck, plainSteps);
    auto expectSeenAlike = [&](auto watcher, const char* kind) {
        Watched fastSeen(start);
        EXPECT_EQ(RunTicks(fastSeen.machine, maxTicks, stopWhenStuck, watcher), plainTicks) << kind;
        EXPECT_EQ(Describe(fastSeen), Describe(plain)) << kind;
        EXPECT_TRUE(watcher.seen.steps == plainSteps.steps)
            << watcher.seen.steps.size() << " steps seen by the " << kind << ", " << plainSteps.steps.size()
            << " in the tick loop";
    };
    Seen stepsSeen;
    expectSeenAlike(SeeingWatcher{stepsSeen}, "watcher of steps");
    Seen sweepsSeen;
    expectSeenAlike(SweepSeeingWatcher{{sweepsSeen}}, "watcher of sweeps");
}

TEST(FastRunDifferential, RandomMachinesEndAlikeAtRandomCutOffs) {
    RandomMachines machines(20261216);
    for (int i = 0; i < 30000; ++i) {
        const Watched start = machines.next();
        const int kind = machines.pick(0, 9);
        const uint64_t cutOff = static_cast<uint64_t>(machines.pick(0, kind == 0 ? 5000 : 120));
        const bool stopWhenStuck = machines.pick(0, 1) == 1;
        SCOPED_TRACE("machine " + std::to_string(i) + ", cut-off " + std::to_string(cutOff) +
                     (stopWhenStuck ? ", stopping when stuck" : "") + ", start " + Describe(start));
        ExpectBothWaysAlike(start, cutOff, stopWhenStuck);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(FastRunDifferential, StatesBeyondTheTablesRowsRunTickByTick) {
    // A walk to the right through more states than the table has rows for.
    const int32_t states = static_cast<int32_t>(StepTable::kMaxRows) + 100;
    std::vector<TRule> rules(1);
    for (int32_t s = 1; s <= states; ++s) rules.push_back({s, kActionLeft, kBlank, s + 1});
    Watched start;
    start.machine.Rules.assign(std::move(rules));
    start.machine.RuleCount = states;
    start.machine.Tape.assign(std::string(static_cast<std::size_t>(states) + 10, kBlank));
    start.machine.TapeCounter = states + 50;
    start.machine.Run();
    for (const uint64_t cutOff : {uint64_t{4 * 4096 + 2}, uint64_t{1'000'000}})
        ExpectBothWaysAlike(start, cutOff, true);
}

// Machines built to sweep: each state runs one way over a set of one to five
// symbols, leaving them, writing one symbol over them or writing each its
// own, as a move rule, a write and a move, or an "H" rule and a move, and
// turns or halts on the others; tapes of long runs of a few symbols, with
// the counter ahead of the tape or behind it, so runs end at the tape's ends
// and grow it both ways.
class SweepingMachines {
public:
    explicit SweepingMachines(uint32_t seed) : random_(seed) {}

    Watched next() {
        static constexpr char kSymbols[] = {'^', 'a', 'b', 'c', 'd', 'e'};
        auto symbol = [&] { return kSymbols[pick(0, 5)]; };
        const int states = pick(1, 3);
        std::vector<TRule> rules(1);
        int helper = 100;  // states between the two halves of a step
        for (int s = 1; s <= states; ++s) {
            const char move = pick(0, 1) ? kActionLeft : kActionRight;
            const int kind = pick(0, 2);  // leave, write one symbol, write each its own
            const char overwrite = symbol();
            std::string set;
            for (char c : kSymbols)
                if (pick(0, 2) == 0) set += c;
            if (set.empty()) set += symbol();
            for (char c : set) {
                const char write = kind == 0 ? c : kind == 1 ? overwrite : symbol();
                const int form = write == c ? pick(0, 2) : 1;  // move rule, write and move, hold and move
                if (form == 0) {
                    rules.push_back({s, move, c, s});
                } else {
                    ++helper;
                    rules.push_back({s, form == 1 ? write : kActionHold, c, helper});
                    rules.push_back({helper, move, form == 1 ? write : c, s});
                }
            }
            for (char c : kSymbols) {
                if (set.find(c) != std::string::npos || pick(0, 3) == 0) continue;  // some get stuck
                const int to = pick(0, 12) == 0 ? 0 : pick(1, states);
                rules.push_back({s, pick(0, 1) ? kActionLeft : kActionRight, c, to});
            }
        }
        Watched w;
        Machine& m = w.machine;
        m.RuleCount = static_cast<int32_t>(rules.size()) - 1;
        m.Rules.assign(std::move(rules));

        std::string tape;
        for (int runs = pick(1, 8); runs > 0; --runs)
            tape += std::string(static_cast<std::size_t>(pick(1, 80)), symbol());
        m.Tape.assign(tape);
        const int size = static_cast<int>(tape.size());
        m.HeadPos = pick(-1, size + 1);
        m.TapeCounter = pick(0, 1) ? size + 27 + pick(-3, 3) : pick(25, size + 60);
        m.Run();
        if (pick(0, 4) == 0) m.CallCount = INT32_MAX - pick(0, 4000);  // counting wraps inside a sweep
        return w;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

TEST(FastRunDifferential, SweepingMachinesEndAlikeAtRandomCutOffs) {
    SweepingMachines machines(18);
    for (int i = 0; i < 6000; ++i) {
        const Watched start = machines.next();
        const int kind = machines.pick(0, 29);
        // Mostly cut-offs inside the first sweeps, some far beyond the tape.
        const uint64_t cutOff = static_cast<uint64_t>(kind == 0 ? machines.pick(0, 200000) : machines.pick(0, 3000));
        const bool stopWhenStuck = machines.pick(0, 1) == 1;
        SCOPED_TRACE("machine " + std::to_string(i) + ", cut-off " + std::to_string(cutOff) +
                     (stopWhenStuck ? ", stopping when stuck" : "") + ", start " + Describe(start) + ", " +
                     DescribeRules(start.machine));
        ExpectBothWaysAlike(start, cutOff, stopWhenStuck);
        if (::testing::Test::HasFailure()) return;
    }
}

// Long sweeps from the shipped examples' rules: over long runs, and off into
// blank tape far enough to lay out blanks beyond the ends again and again.
TEST(FastRunDifferential, LongSweepsAndWalksOffEndAlike) {
    struct Case {
        const char* name;
        std::vector<TRule> rules;
        std::string tape;
        uint64_t cutOff;
    };
    const std::vector<TRule> increment = {{},
                                          {1, kActionLeft, '0', 1},
                                          {1, kActionLeft, '1', 1},
                                          {1, kActionRight, '^', 2},
                                          {2, '0', '1', 3},
                                          {2, '1', '0', 0},
                                          {2, '1', '^', 0},
                                          {3, kActionRight, '0', 2}};
    const std::vector<TRule> adder = {{},
                                      {1, kActionLeft, '1', 1},
                                      {1, '1', '+', 2},
                                      {2, kActionLeft, '1', 2},
                                      {2, kActionRight, '^', 3},
                                      {3, '^', '1', 0}};
    const std::vector<TRule> walkRight = {{}, {1, kActionLeft, '^', 1}};
    const std::vector<TRule> walkLeft = {{}, {1, kActionRight, '^', 1}};
    const std::vector<Case> cases = {
        {"increment 4000 ones", increment, std::string(4000, '1'), UINT64_MAX},
        {"increment cut mid-sweep", increment, std::string(4000, '1'), 20001},
        {"adder 3000+3000", adder, std::string(3000, '1') + "+" + std::string(3000, '1'), UINT64_MAX},
        {"walk right off the tape", walkRight, "ab", 1'000'003},
        {"walk left off the tape", walkLeft, "ab", 1'000'002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watched start;
        start.machine.Rules.assign(c.rules);
        start.machine.RuleCount = static_cast<int32_t>(c.rules.size()) - 1;
        start.machine.Tape.assign(c.tape);
        start.machine.TapeCounter = static_cast<int32_t>(c.tape.size()) + 27;
        start.machine.Run();
        ExpectBothWaysAlike(start, c.cutOff, false);
    }
}

// Each shipped program, from its start-up: every cut-off of the first ticks,
// every cut-off around its halt, and for the short ones every cut-off at all.
struct ProgramCase {
    const char* path;
    bool everyCutOff;
};

class FastRunPrograms : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(FastRunPrograms, EndAlikeAtTheStartAroundTheHaltAndAtEveryCutOff) {
    const ProgramCase& c = GetParam();
    Watched start;
    start.machine.StartUp(LoadProgram, c.path);

    for (uint64_t cutOff = 0; cutOff <= 20; ++cutOff) {
        SCOPED_TRACE("cut-off " + std::to_string(cutOff));
        ExpectBothWaysAlike(start, cutOff, false);
    }

    Watched toHalt(start);
    const uint64_t haltTicks = RunTicks(toHalt.machine, UINT64_MAX, false);
    ASSERT_TRUE(toHalt.machine.Idle());
    ASSERT_EQ(toHalt.machine.CurState, 0);
    const uint64_t before = std::min<uint64_t>(haltTicks, 40);
    Watched nearHalt(start);
    ASSERT_EQ(RunTicks(nearHalt.machine, haltTicks - before, false), haltTicks - before);
    for (uint64_t cutOff = 0; cutOff <= before + 2; ++cutOff) {
        SCOPED_TRACE("cut-off " + std::to_string(haltTicks - before + cutOff));
        ExpectBothWaysAlike(nearHalt, cutOff, false);
    }

    if (c.everyCutOff) {
        Watched plain(start);
        for (uint64_t cutOff = 0; cutOff <= haltTicks; ++cutOff) {
            Watched fast(start);
            ASSERT_EQ(RunTicks(fast.machine, cutOff, false), cutOff);
            ASSERT_EQ(Describe(fast), Describe(plain)) << "cut-off " << cutOff;
            plain.machine.Tick();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FastRunPrograms,
                         ::testing::Values(ProgramCase{TURING_EXAMPLES "/prg1.mt", true},
                                           ProgramCase{TURING_EXAMPLES "/binary-increment.mt", true},
                                           ProgramCase{TURING_EXAMPLES "/unary-adder.mt", true},
                                           ProgramCase{TURING_EXAMPLES "/palindrome.mt", true},
                                           ProgramCase{TURING_BENCH_PROGRAMS "/bb4.mt", true},
                                           ProgramCase{TURING_BENCH_PROGRAMS "/bb2x4.mt", false},
                                           ProgramCase{TURING_BENCH_PROGRAMS "/bb5.mt", false}),
                         [](const ::testing::TestParamInfo<ProgramCase>& test) {
                             std::string name = test.param.path;
                             name = name.substr(name.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace turing::testing
