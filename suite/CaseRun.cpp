#include "suite/CaseRun.h"

#include <algorithm>

#include "check/Check.h"
#include "check/FindingText.h"
#include "check/LoadDiagnostic.h"
#include "check/LookAlikes.h"
#include "run/Judge.h"
#include "run/RunEnding.h"
#include "run/Session.h"

namespace turing::suite {

std::string_view OutcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Pass: return "pass";
    case Outcome::Tape: return "tape";
    case Outcome::State: return "state";
    case Outcome::Head: return "head";
    case Outcome::At: return "at";
    case Outcome::Halt: return "halt";
    case Outcome::Stuck: return "stuck";
    case Outcome::Loops: return "loops";
    case Outcome::Limit: return "limit";
    case Outcome::Memory: return "memory";
    case Outcome::Load: return "load";
    }
    return "load";
}

TapeAroundHead CutAroundHead(std::string_view tape, int64_t headOffset) {
    const std::string_view stretch = run::NonBlankStretch(tape);
    // The written cells' span, widened to take in the head cell.
    const int64_t written = stretch.empty() ? headOffset : static_cast<int64_t>(stretch.data() - tape.data());
    const int64_t writtenEnd = written + static_cast<int64_t>(stretch.size()) - 1;
    const int64_t first = std::min(headOffset, written);
    const int64_t last = stretch.empty() ? headOffset : std::max(headOffset, writtenEnd);
    int64_t from = std::max(first, headOffset - TapeAroundHead::kWidth / 2);
    int64_t to = std::min(last, headOffset + TapeAroundHead::kWidth / 2 - 1);
    // Blank cells alone beside the head say nothing the cut mark does not: the
    // head cell is shown as from an empty tape, however far the walk went.
    if (stretch.empty() || written > to || writtenEnd < from) from = to = headOffset;
    TapeAroundHead cut;
    for (int64_t i = from; i <= to; ++i)
        cut.cells += (i < 0 || i >= static_cast<int64_t>(tape.size())) ? kBlank : tape[static_cast<std::size_t>(i)];
    cut.headAt = static_cast<std::size_t>(headOffset - from);
    cut.cutLeft = from > first;
    cut.cutRight = to < last;
    return cut;
}

namespace {

// The suite's word for the judge's verdict: the first failed check only.
Outcome OutcomeOf(const run::Verdict& verdict) {
    if (verdict.ending != run::Ending::AsRequired) {
        const std::string_view word = run::NameOfEnding(verdict.ending).word;
        for (const Outcome outcome : {Outcome::Halt, Outcome::Stuck, Outcome::Loops, Outcome::Limit, Outcome::Memory})
            if (OutcomeWord(outcome) == word) return outcome;
    }
    if (verdict.mismatches.empty()) return Outcome::Pass;
    switch (verdict.mismatches.front()) {
    case run::Check::Tape: return Outcome::Tape;
    case run::Check::State: return Outcome::State;
    case run::Check::At: return Outcome::At;
    case run::Check::Head: break;
    }
    return Outcome::Head;
}

}  // namespace

CaseResult RunCase(const check::LoadedProgram& program, const SuiteCase& c, uint64_t limit) {
    run::Session session;
    session.startUp(program, c.input, {});
    CaseResult result;
    result.limit = limit;
    if (!session.loadErrors().empty()) {
        result.outcome = Outcome::Load;
        result.load = session.loadErrors().front();
        return result;
    }
    session.runUntilIdle(limit, true);
    const Machine& m = session.machine();
    result.outcome = OutcomeOf(run::Judge(session, c.expect, false));
    result.tape = CutAroundHead(m.Tape.view(), m.HeadCellOffset());
    result.state = m.CurState;
    result.head = m.HeadCell();
    result.steps = session.steps();
    result.ticks = session.ticks();
    result.loop = session.loop();
    result.halted = run::Halted(session);
    if (result.outcome == Outcome::Tape)
        result.lookAlike =
            check::LookAlikeMismatch(run::NonBlankStretch(*c.expect.tape), run::NonBlankStretch(m.Tape.view()));
    if (result.outcome == Outcome::Head && check::LookAlike(*c.expect.head, m.HeadCell()))
        result.lookAlike = std::pair(*c.expect.head, m.HeadCell());
    if (c.expect.at) result.place = run::FindHeadAmongWritten(m.Tape.view(), m.HeadCellOffset());
    if (result.outcome != Outcome::Pass && result.outcome != Outcome::Memory) {
        std::optional<check::StuckAt> stuck;
        if (result.outcome == Outcome::Stuck) stuck = check::StuckAt{m.CurState, m.HeadCell()};
        result.diagnosis = program.diagnose(c.input, stuck);
        result.moreFindings = check::KeepFirstFindings(result.diagnosis);
    }
    return result;
}

}  // namespace turing::suite
