#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "run/Judge.h"
#include "run/RunEnding.h"
#include "run/Session.h"
#include "tests/programfile/TempFiles.h"
#include "tests/runner/LooperProgram.h"

namespace turing::testing {
namespace {

using run::Check;
using run::Ending;
using run::Event;

run::Expectations Halt() {
    run::Expectations expect;
    expect.halting = run::Halting::Required;
    return expect;
}

run::Expectations NoHalt() {
    run::Expectations expect;
    expect.halting = run::Halting::Forbidden;
    expect.tape = "never compared";
    return expect;
}

run::Expectations Leaves(std::string tape, int32_t state, char head) {
    return {std::move(tape), state, head, std::nullopt, run::Halting::Either};
}

// The one judge for a single run and a suite's case: how the run ended
// decides first, and then every failed check is named, in order.
TEST(Judge, EndingFirstThenEveryFailedCheckInOrder) {
    TempFolder dir;
    const std::string program = dir.write("looper.mt", kLooper);
    const Event tick3{Event::Kind::Tick, 3, {}};
    const Event pause{Event::Kind::Pause, 1, {}};
    struct Case {
        const char* name;
        const char* tape;
        run::Expectations expect;
        std::vector<Event> events;  // none: run until idle
        uint64_t limit;
        Ending ending;
        std::vector<Check> mismatches;
    };
    const Case cases[] = {
        {"all three checks fail",
         "1",
         Leaves("9", 4, '9'),
         {},
         1000,
         Ending::AsRequired,
         {Check::Tape, Check::State, Check::Head}},
        {"blanks around the tape ignored", "1", Leaves("^^0^", 0, '0'), {}, 1000, Ending::AsRequired, {}},
        {"only the state is wrong", "1", Leaves("0", 3, '0'), {}, 1000, Ending::AsRequired, {Check::State}},
        {"a forbidden halt", "1", NoHalt(), {}, 1000, Ending::Halted, {}},
        {"running at the limit where no halt is wanted", "2", NoHalt(), {}, 1000, Ending::AsRequired, {}},
        {"stuck where no halt is wanted", "x", NoHalt(), {}, 1000, Ending::Stuck, {}},
        {"stuck fails before any check", "x", Leaves("x", 1, 'x'), {}, 1000, Ending::Stuck, {}},
        {"a loop where a halt is required", "b", Halt(), {}, 10'000'000, Ending::Loops, {}},
        {"any check requires a halt without events", "2", Leaves("2", 3, '^'), {}, 1000, Ending::Limit, {}},
        {"with events a check alone needs no halt",
         "2",
         Leaves("9", 3, '^'),
         {tick3},
         0,
         Ending::AsRequired,
         {Check::Tape}},
        {"with events stuck is not judged", "x", Leaves("x", 2, 'x'), {tick3}, 0, Ending::AsRequired, {Check::State}},
        {"still running after the events", "2", Halt(), {tick3}, 0, Ending::StillRunning, {}},
        {"paused after the events", "2", Halt(), {tick3, pause}, 0, Ending::Stopped, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run::Session session(nullptr);
        session.startUp(program, c.tape);
        ASSERT_TRUE(session.loadErrors().empty());
        if (c.events.empty()) session.runUntilIdle(c.limit, true);
        for (const Event& event : c.events) session.perform(event);
        const run::Verdict verdict = run::Judge(session, c.expect, !c.events.empty());
        EXPECT_EQ(verdict.ending, c.ending);
        EXPECT_EQ(verdict.mismatches, c.mismatches);
        EXPECT_EQ(verdict.passed(), c.ending == Ending::AsRequired && c.mismatches.empty());
    }
}

// A missing row would borrow another ending's word, exit status and line.
TEST(Judge, EveryFailingEndingHasItsOwnRow) {
    for (const Ending ending : {Ending::OutOfMemory, Ending::Stuck, Ending::Halted, Ending::Loops, Ending::Limit,
                                Ending::Stopped, Ending::StillRunning})
        EXPECT_EQ(run::NameOfEnding(ending).ending, ending) << static_cast<int>(ending);
}

}  // namespace
}  // namespace turing::testing
