// Breakpoints stop the machine before the step they name, in every way the
// page plays ticks: the window's timer, a fast speed, a run to the end.
#include "tests/workbench/BenchFixture.h"

namespace turing::workbench::testing {
namespace {

struct Point {
    std::string program;
    std::size_t rule = 0;  // or
    int32_t state = 0;
};

// The tick before the first step that applies the rule or starts in the
// state, by the tick loop.
uint64_t FirstTickBefore(const Point& point, uint64_t limit) {
    TickLoop loop(ReadBytes(point.program), {});
    for (uint64_t tick = 0; tick < limit; ++tick) {
        const Machine& m = loop.window.machine();
        const bool steps = !m.Moving && m.Running;
        if (steps && point.state != 0 && m.CurState == point.state) return tick;
        loop.applied.clear();
        loop.tick();
        if (steps && std::find(loop.applied.begin(), loop.applied.end(), point.rule) != loop.applied.end()) return tick;
    }
    ADD_FAILURE() << point.program << " never reaches the breakpoint";
    return 0;
}

enum class Mode { TimerTicks, FastPlay, RunToTheEnd };

void PlayUntilStopped(Workbench& bench, Mode mode) {
    switch (mode) {
    case Mode::TimerTicks:
        for (int i = 0; i < 200'000 && bench.stopped() == Breakpoints::Stop::None; ++i) bench.play(1, false);
        break;
    case Mode::FastPlay: bench.play(50'000'000, false); break;
    case Mode::RunToTheEnd: bench.play(50'000'000, true); break;
    }
}

class BreakpointsInEveryMode : public ::testing::TestWithParam<std::tuple<Point, Mode>> {};

TEST_P(BreakpointsInEveryMode, StopBeforeTheStepTheyNameAndLetItGoOnce) {
    const auto& [point, mode] = GetParam();
    const uint64_t expected = FirstTickBefore(point, 1'000'000);
    Bench b(ReadBytes(point.program));
    if (point.rule != 0) b.bench.breakpoints().setRule(point.rule, true);
    if (point.state != 0) b.bench.breakpoints().setState(point.state, true);
    PlayUntilStopped(b.bench, mode);
    ASSERT_EQ(b.bench.stopped(), point.rule != 0 ? Breakpoints::Stop::Rule : Breakpoints::Stop::State);
    EXPECT_EQ(b.bench.stoppedRule(), point.rule);
    EXPECT_EQ(b.bench.ticks(), expected);
    TickLoop want(ReadBytes(point.program), {"tick:" + std::to_string(expected)});
    ExpectSameWindow(b.window, want.window, point.program + " at the breakpoint");
    // Going on passes it.
    EXPECT_EQ(b.bench.play(1, false), 1u);
    EXPECT_EQ(b.bench.ticks(), expected + 1);
}

INSTANTIATE_TEST_SUITE_P(Points, BreakpointsInEveryMode,
                         ::testing::Combine(::testing::Values(Point{Example("prg1.mt"), 4, 0},
                                                              // the last rule: first applied only after many carries
                                                              Point{BenchProgram("counter.mt"), 18, 0},
                                                              // rule 3 as the second of an H chain
                                                              Point{PageFixture("chain.mt"), 3, 0},
                                                              Point{BenchProgram("counter.mt"), 0, 12}),
                                            ::testing::Values(Mode::TimerTicks, Mode::FastPlay, Mode::RunToTheEnd)));

TEST(Breakpoints, AreKeptInOnePlaceAndAnswerWhatIsSet) {
    Breakpoints points;
    points.setRule(4, true);
    points.setRule(2, true);
    points.setRule(4, false);
    points.setState(3, true);
    EXPECT_EQ(points.rules(), (std::set<std::size_t>{2}));
    EXPECT_EQ(points.states(), (std::set<int32_t>{3}));
    EXPECT_TRUE(points.any());
    points.setRule(2, false);
    points.setState(3, false);
    EXPECT_FALSE(points.any());
}

TEST(Breakpoints, OnAStuckMachineTheRunToTheEndStopsBeforeTheStuckStep) {
    Bench b(ReadBytes(PageFixture("stuck.mt")));
    b.bench.breakpoints().setRule(1000, true);
    b.bench.play(1'000'000, true);
    EXPECT_EQ(b.bench.stopped(), Breakpoints::Stop::None);
    EXPECT_TRUE(b.machine().Stuck());
}

}  // namespace
}  // namespace turing::workbench::testing
