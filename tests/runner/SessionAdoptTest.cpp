#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "programfile/ProgramText.h"
#include "run/Judge.h"
#include "run/RunEnding.h"
#include "run/Session.h"
#include "tests/runner/LooperProgram.h"

namespace turing::testing {
namespace {

// A session that carries on from another's machine (as the page's run to
// the end does) ends where one session alone ends: the same ticks, steps,
// loop, machine and outcome, from before and after the loop seeker starts;
// only the loop's first step cannot go back before the adopted machine.
TEST(SessionAdopt, CarriesOnWhereOneRunWouldEnd) {
    for (const char* tape : {"b", "2", "1", "x"}) {
        for (const uint64_t first : {uint64_t{7}, uint64_t{1} << 21}) {
            SCOPED_TRACE(std::string(tape) + " after " + std::to_string(first) + " ticks");
            const ProgramText text(kLooper, tape);
            run::Session whole(nullptr);
            whole.startUp(text);
            whole.perform(run::Event{run::Event::Kind::Tick, first, {}});
            whole.runUntilIdle(run::kDefaultMaxTicks, true);

            run::Session before(nullptr);
            before.startUp(text);
            before.perform(run::Event{run::Event::Kind::Tick, first, {}});
            run::Session rest(nullptr);
            rest.adopt(before.machine(), before.ticks(), before.steps());
            rest.runUntilIdle(run::kDefaultMaxTicks, true);

            EXPECT_EQ(rest.ticks(), whole.ticks());
            EXPECT_EQ(rest.steps(), whole.steps());
            ASSERT_EQ(rest.loop().has_value(), whole.loop().has_value());
            if (whole.loop()) {
                // The loop's first step as far back as the adopted run goes.
                Loop seen = *whole.loop();
                seen.fromStep = std::max(seen.fromStep, before.steps());
                EXPECT_EQ(run::LoopText(*rest.loop()), run::LoopText(seen));
            }
            EXPECT_EQ(run::OutcomeText(rest, false, run::kDefaultMaxTicks),
                      run::OutcomeText(whole, false, run::kDefaultMaxTicks));
            EXPECT_EQ(rest.machine().Tape.view(), whole.machine().Tape.view());
            EXPECT_EQ(rest.machine().HeadPos, whole.machine().HeadPos);
            EXPECT_EQ(rest.machine().CurState, whole.machine().CurState);
            EXPECT_EQ(rest.machine().CallCount, whole.machine().CallCount);
        }
    }
}

}  // namespace
}  // namespace turing::testing
