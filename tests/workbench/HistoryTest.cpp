// Step back, the time line and loads against the tick loop: whatever the
// workbench shows is what the tick loop shows after the history's events.
#include <algorithm>
#include <random>
#include <stdexcept>

#include "tests/workbench/BenchFixture.h"

namespace turing::workbench::testing {
namespace {

class StepBackAgainstTheTickLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(StepBackAgainstTheTickLoop, EveryPointShowsWhatTheTickLoopShows) {
    const ProgramBytes program = ReadBytes(GetParam());
    const ProgramBytes other = ReadBytes(Example("binary-increment.mt"));
    Bench b(program);
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const unsigned what = random() % 8;
        std::string action;
        if (what < 3) {
            b.bench.step();
            action = "step";
        } else if (what < 5) {
            b.bench.back();
            action = "back";
        } else if (what == 5) {
            const uint64_t tick = b.bench.end() == 0 ? 0 : random() % (b.bench.end() + 1);
            b.bench.seek(tick);
            action = "seek " + std::to_string(tick);
        } else if (what == 6) {
            b.bench.play(random() % 3000, false);
            action = "play";
        } else if (round % 3 == 0) {
            b.bench.load(other, "other.mt");
            action = "load";
        } else {
            b.bench.press(round % 2 ? run::Event::Kind::Pause : run::Event::Kind::Next);
            action = "press";
        }
        const std::vector<std::string> events = b.bench.events();
        TickLoop want(program, events, {{"other.mt", other}});
        ExpectSameWindow(b.window, want.window, GetParam() + ", round " + std::to_string(round) + ": " + action);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, StepBackAgainstTheTickLoop,
                         ::testing::Values(Example("prg1.mt"), Example("binary-increment.mt"),
                                           PageFixture("both-ends.mt"), PageFixture("chain.mt")));

TEST(StepBack, UndoesOneStepAtATimeToTheStartUp) {
    const ProgramBytes program = ReadBytes(Example("prg1.mt"));
    Bench b(program);
    for (int i = 0; i < 4; ++i) b.bench.step();
    int backs = 0;
    while (b.bench.ticks() > 0) {
        const uint64_t before = b.bench.ticks();
        ASSERT_TRUE(b.bench.back());
        ASSERT_LT(b.bench.ticks(), before);
        ++backs;
    }
    EXPECT_EQ(backs, 4);
    EXPECT_FALSE(b.bench.back());
    TickLoop want(program, {});
    ExpectSameWindow(b.window, want.window, "at the start-up");
}

// A press that no button makes is refused and leaves the history as it was.
TEST(Press, OfATickOrALoadIsRefusedAndNotRecorded) {
    Bench b(ReadBytes(Example("prg1.mt")));
    b.bench.step();
    b.bench.press(run::Event::Kind::Pause);
    const std::vector<std::string> events = b.bench.events();
    for (const run::Event::Kind kind : {run::Event::Kind::Tick, run::Event::Kind::Load})
        EXPECT_THROW(b.bench.press(kind), std::invalid_argument);
    EXPECT_EQ(b.bench.events(), events);
    EXPECT_EQ(events.back(), "pause");
}

TEST(StepBack, AfterALongRunLandsOnTheLastStepsStart) {
    const ProgramBytes program = ReadBytes(BenchProgram("counter.mt"));
    Bench b(program);
    ASSERT_EQ(b.bench.play(3'000'000, false), 3'000'000u);
    b.bench.back();
    const uint64_t at = b.bench.ticks();
    TickLoop want(program, {"tick:" + std::to_string(at)});
    ExpectSameWindow(b.window, want.window, "one step back");
    // The tick after it steps: the machine stood at rest there.
    EXPECT_FALSE(b.machine().Moving);
    EXPECT_GT(at, 3'000'000u - 8);
}

TEST(Checkpoints, StayFewAndSpreadOverALongRun) {
    const ProgramBytes program = ReadBytes(BenchProgram("counter.mt"));
    Bench b(program);
    for (int i = 0; i < 100; ++i) b.bench.play(200'000, false);
    EXPECT_LE(b.bench.checkpoints(), History::kMostCheckpoints);
    EXPECT_GE(b.bench.checkpoints(), History::kMostCheckpoints / 2);
    // The first stays: the start-up shows again.
    b.bench.seek(0);
    TickLoop start(program, {});
    ExpectSameWindow(b.window, start.window, "the start-up");
    b.bench.seek(12'345'678);
    TickLoop middle(program, {"tick:12345678"});
    ExpectSameWindow(b.window, middle.window, "the middle");
}

TEST(Checkpoints, HoldAtMostTheirBudgetOfTape) {
    // A tape that grows by a cell every four ticks, for ever.
    const ProgramBytes program = Program({"grows", "", "", "1", "1", "1 ^ L 1"});
    Bench b(program);
    for (int i = 0; i < 20; ++i) b.bench.play(20'000'000, false);
    EXPECT_GT(b.machine().Tape.size(), std::size_t{90} << 20);
    EXPECT_TRUE(b.bench.checkpoints() <= 2 || b.bench.checkpointBytes() <= History::kCheckpointBudget)
        << b.bench.checkpoints() << " checkpoints, " << b.bench.checkpointBytes() << " bytes";
    const std::size_t cells = b.machine().Tape.size();
    ASSERT_TRUE(b.bench.back());
    // Each step is a move: three ticks of it, then the tick that steps.
    EXPECT_EQ(b.bench.ticks(), 20 * 20'000'000u - 1);
    EXPECT_LE(b.machine().Tape.size(), cells);
}

// Run takes its step at once, outside a tick: the rule it applies is the
// applied one until the next step, pressed or replayed. A fresh run begun
// without Run leaves it to the user, in its new time line.
TEST(AppliedRule, OfRunsStepIsNamedWhenPressedAndWhenReplayed) {
    const ProgramBytes program = Program({"rule 2 first", "ab", "", "1", "2", "1 b L 1", "1 a R 0"});
    Bench b(program);
    b.bench.play(100, false);
    ASSERT_EQ(b.bench.appliedRule(), 0u) << "the halted step applies none";
    const int32_t calls = b.machine().CallCount;
    ASSERT_EQ(b.bench.begin(program, "again.mt", false), "");
    EXPECT_EQ(b.bench.end(), 0u);
    EXPECT_FALSE(b.machine().Running);
    EXPECT_EQ(b.machine().CallCount, calls) << "no Run yet";
    b.bench.press(run::Event::Kind::Run);
    EXPECT_EQ(b.bench.appliedRule(), 2u);
    EXPECT_EQ(b.machine().CallCount, 1);
    b.bench.play(2, false);
    b.bench.seek(0);
    EXPECT_EQ(b.bench.appliedRule(), 2u) << "replayed";
    const std::vector<std::string> events = b.bench.events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"halt", "load:again.mt", "run"}));
}

}  // namespace
}  // namespace turing::workbench::testing

namespace turing::workbench::testing {
namespace {

TEST(FreshRun, BeginsANewTimeLineAndPictureAfterALongRun) {
    const ProgramBytes counter = ReadBytes(BenchProgram("counter.mt"));
    Bench b(counter);
    b.bench.play(5'000'000, false);
    const ProgramBytes palindrome = ReadBytes(Example("palindrome.mt"));
    const std::map<std::string, ProgramBytes> files{{"palindrome.mt", palindrome}};
    EXPECT_EQ(b.bench.begin(palindrome, "palindrome.mt"), "");
    EXPECT_EQ(b.bench.ticks(), 0u);
    EXPECT_EQ(b.bench.end(), 0u);
    EXPECT_EQ(b.bench.checkpoints(), 1u);
    EXPECT_FALSE(b.bench.back());
    b.bench.play(42, false);
    EXPECT_EQ(b.bench.end(), 42u);
    // The events still tell the whole story from the start-up, the start included.
    const std::vector<std::string> events = b.bench.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "load:palindrome.mt"), 1);
    TickLoop want(counter, events, files);
    ExpectSameWindow(b.window, want.window, "42 ticks into the fresh run");
    const std::vector<std::string> lines = b.bench.toEnd(1'000'000);
    EXPECT_EQ(lines[0], "halted");
    b.bench.back();
    TickLoop back(counter, b.bench.events(), files);
    ExpectSameWindow(b.window, back.window, "a step back from its end");
}

}  // namespace
}  // namespace turing::workbench::testing
