/*
 * Grades a run in two stages and writes the reason for each failure to the report. The ending
 * comes first: a stuck machine or a missing halt returns at once, so its tape, state and head are
 * not compared. Otherwise those three are checked independently, and the report can hold several
 * mismatches for one grade.
 */
#include "run/Grading.h"

#include "run/Session.h"
#include "run/Summary.h"

namespace turing::run {

Grade GradeRun(const Session& session, const GradingOptions& options, bool eventsGiven, uint64_t maxTicks,
               std::ostream& report) {
    const Machine& m = session.machine();
    // Comes before the halt check, so a stuck machine gets its own grade, even when no expectation
    // was set.
    if (!eventsGiven && m.Stuck()) {
        report << "turing-run: " << StuckText(m) << '\n';
        return Grade::Stuck;
    }
    if ((options.expectHalt || (options.any() && !eventsGiven)) && !Halted(session)) {
        report << "turing-run: expected a halt, found ";
        if (session.loop()) report << "a loop: " << LoopText(*session.loop());
        else if (!m.Idle() && !eventsGiven) report << "no halt within " << text::Counted(maxTicks, "tick");
        else report << "the machine " << (m.Idle() ? "stopped" : "still running") << " in state " << m.CurState;
        report << '\n';
        return Grade::NoHalt;
    }
    // From here on a failed check lowers the grade without returning, so the later checks still
    // report.
    Grade grade = Grade::Passed;
    if (options.expectTape) {
        const std::string_view expected = NonBlankStretch(*options.expectTape);
        const std::string_view found = NonBlankStretch(m.Tape.view());
        if (expected != found) {
            report << "turing-run: expected tape '" << text::ReadableBytes(expected) << "', found '" << text::ReadableBytes(found)
                   << "'\n";
            grade = Grade::Mismatch;
        }
    }
    if (options.expectState && *options.expectState != m.CurState) {
        report << "turing-run: expected state " << *options.expectState << ", found " << m.CurState << '\n';
        grade = Grade::Mismatch;
    }
    if (options.expectHead && *options.expectHead != m.HeadCell()) {
        report << "turing-run: expected head '" << text::ReadableBytes({&*options.expectHead, 1}) << "', found '"
               << text::ReadableBytes(std::string(1, m.HeadCell())) << "'\n";
        grade = Grade::Mismatch;
    }
    return grade;
}

}  // namespace turing::run
