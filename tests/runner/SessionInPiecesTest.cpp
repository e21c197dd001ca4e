#include <gtest/gtest.h>

#include <random>
#include <string>

#include "programfile/ProgramText.h"
#include "run/Judge.h"
#include "run/RunEnding.h"
#include "run/Session.h"
#include "tests/runner/LooperProgram.h"

namespace turing::testing {
namespace {

// A run gone on with in pieces of any size, however the pieces cut the
// loop seeker's looks, ends where the run in one call ends: the same ticks,
// steps, loop, outcome and machine.
TEST(SessionInPieces, EndsWhereTheWholeRunEnds) {
    // "b" and "2" loop at once, "1" halts, "x" gets stuck; the counter never
    // loops, so every look is cut and found empty until the limit; the
    // sweep's period is too long for the early looks.
    const std::string counter =
        "counter\r\n1\r\n\r\n3\r\n7\r\n"
        "1 1 0 3\r\n"
        "3 0 L 1\r\n"
        "1 0 1 2\r\n"
        "1 ^ 1 2\r\n"
        "2 0 R 2\r\n"
        "2 1 R 2\r\n"
        "2 ^ L 1\r\n";
    struct Case {
        std::string program;
        std::string tape;
        uint64_t limit;
        bool toLimit;
        bool loopsAtLimit = false;
    };
    const Case cases[] = {
        {std::string(kLooper), "b", run::kDefaultMaxTicks, false},
        {std::string(kLooper), "2", run::kDefaultMaxTicks, false},
        {std::string(kLooper), "1", run::kDefaultMaxTicks, false},
        {std::string(kLooper), "x", run::kDefaultMaxTicks, false},
        {counter, "", 30'000'000, true},
        // Found by the look over the run's last ticks, begun at half the limit.
        {"sweep\r\n\r\n\r\n2\r\n4\r\n1 a L 1\r\n1 ^ R 2\r\n2 a R 2\r\n2 ^ L 1\r\n", std::string(500, 'a'), 4'000'000,
         true, true},
    };
    std::mt19937 random(20270104);
    for (const Case& c : cases) {
        const ProgramText text(c.program, c.tape);
        run::Session whole(nullptr);
        whole.startUp(text);
        whole.runUntilIdle(c.limit, true);
        if (c.toLimit) {
            ASSERT_EQ(whole.ticks(), c.limit) << "runs to the limit";
        }
        if (c.loopsAtLimit) {
            ASSERT_TRUE(whole.loop().has_value()) << "found at the limit";
        }
        const uint64_t randomPiece = std::uniform_int_distribution<uint64_t>(1, 100'000)(random);
        for (const uint64_t piece : {uint64_t{1}, uint64_t{7}, uint64_t{1000}, randomPiece}) {
            if (piece < 1000 && whole.ticks() > 10'000'000) continue;  // one tick a call is too slow there
            SCOPED_TRACE("tape " + c.tape + " in pieces of " + std::to_string(piece));
            run::Session cut(nullptr);
            cut.startUp(text);
            run::Session::IdleRun run = cut.beginRunUntilIdle(c.limit, true);
            while (!cut.goOn(run, piece)) {
            }
            EXPECT_EQ(cut.ticks(), whole.ticks());
            EXPECT_EQ(cut.steps(), whole.steps());
            ASSERT_EQ(cut.loop().has_value(), whole.loop().has_value());
            if (whole.loop()) {
                EXPECT_EQ(run::LoopText(*cut.loop()), run::LoopText(*whole.loop()));
            }
            EXPECT_EQ(run::OutcomeText(cut, false, c.limit), run::OutcomeText(whole, false, c.limit));
            EXPECT_EQ(cut.machine().Tape.view(), whole.machine().Tape.view());
            EXPECT_EQ(cut.machine().HeadPos, whole.machine().HeadPos);
            EXPECT_EQ(cut.machine().CurState, whole.machine().CurState);
        }
    }
}

}  // namespace
}  // namespace turing::testing
