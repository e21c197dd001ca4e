// The run to the end ends where the runner's does, in the runner's words,
// and the window shows the machine as the tick loop leaves it there.
#include <optional>
#include <utility>

#include "run/RunEnding.h"
#include "run/Session.h"
#include "tests/workbench/BenchFixture.h"

namespace turing::workbench::testing {
namespace {

// The page's tick limit.
constexpr uint64_t kLimit = 1'000'000'000;

class RunToTheEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(RunToTheEnd, EndsWhereTheRunnerEndsAndShowsItsMachine) {
    const ProgramBytes program = ReadBytes(GetParam());
    run::Session runner(nullptr);
    runner.startUp(ProgramText(*program));
    runner.runUntilIdle(kLimit, true);

    Bench b(program);
    const std::vector<std::string> lines = b.bench.toEnd(kLimit);
    EXPECT_EQ(b.bench.ticks(), runner.ticks());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], run::OutcomeText(runner, false, kLimit));
    if (runner.loop()) {
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], run::LoopText(*runner.loop()));
    }
    // The machine as it stands says the same, but for a loop, which only the run finds.
    if (!runner.loop()) {
        EXPECT_EQ(b.bench.outcome(kLimit), std::vector<std::string>{lines[0]});
    }

    TickLoop want(program, b.bench.events());
    const std::size_t applied = want.applied.empty() ? 0 : want.applied.back();
    EXPECT_EQ(b.bench.appliedRule(), applied) << "worked out when asked for";
    ExpectSameWindow(b.window, want.window, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Programs, RunToTheEnd,
                         ::testing::Values(Example("prg1.mt"), Example("palindrome.mt"), PageFixture("stuck.mt"),
                                           PageFixture("bounce.mt"), PageFixture("both-ends.mt")));

TEST(RunToTheEnd, InPiecesEndsAsInOneCall) {
    struct Case {
        std::string file;
        uint64_t limit;
        uint64_t piece;
    };
    for (const auto& [file, limit, piece] :
         {Case{BenchProgram("counter.mt"), 3'000'000, 100'000}, Case{Example("palindrome.mt"), kLimit, 7}}) {
        const ProgramBytes program = ReadBytes(file);
        Bench whole(program);
        const std::vector<std::string> lines = whole.bench.toEnd(limit);
        Bench pieces(program);
        pieces.bench.beginToEnd(limit);
        std::optional<std::vector<std::string>> ended;
        int calls = 0;
        for (; !ended; ++calls) ended = pieces.bench.goOnToEnd(piece);
        EXPECT_GT(calls, 2) << file;
        EXPECT_EQ(*ended, lines) << file;
        EXPECT_EQ(pieces.bench.ticks(), whole.bench.ticks()) << file;
        TickLoop want(program, pieces.bench.events());
        ExpectSameWindow(pieces.window, want.window, file + " in pieces");
        EXPECT_EQ(pieces.bench.appliedRule(), want.applied.empty() ? 0 : want.applied.back()) << file;
        pieces.bench.back();
        TickLoop back(program, pieces.bench.events());
        ExpectSameWindow(pieces.window, back.window, file + " a step back from the end");
        // Points inside the run, from the checkpoints it laid.
        for (const uint64_t tick : {pieces.bench.end() / 3, pieces.bench.end() / 2 + 5, uint64_t{100'000}}) {
            pieces.bench.seek(tick);
            TickLoop at(program, pieces.bench.events());
            ExpectSameWindow(pieces.window, at.window, file + " at " + std::to_string(tick));
            EXPECT_EQ(pieces.bench.appliedRule(), at.applied.empty() ? 0 : at.applied.back()) << tick;
        }
    }
}

}  // namespace
}  // namespace turing::workbench::testing
