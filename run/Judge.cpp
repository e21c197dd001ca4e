#include "run/Judge.h"

#include "run/RunEnding.h"
#include "run/Session.h"

namespace turing::run {

namespace {

Ending HowItEnded(const Session& session, const Expectations& expect, bool eventsGiven) {
    const Machine& m = session.machine();
    if (session.outOfMemory()) return Ending::OutOfMemory;
    if (expect.halting == Halting::Forbidden) {
        if (Halted(session)) return Ending::Halted;
        return m.Stuck() ? Ending::Stuck : Ending::AsRequired;
    }
    if (!eventsGiven && m.Stuck()) return Ending::Stuck;
    if ((expect.halting == Halting::Required || (expect.any() && !eventsGiven)) && !Halted(session)) {
        if (session.loop()) return Ending::Loops;
        if (!m.Idle() && !eventsGiven) return Ending::Limit;
        return m.Idle() ? Ending::Stopped : Ending::StillRunning;
    }
    return Ending::AsRequired;
}

}  // namespace

Verdict Judge(const Session& session, const Expectations& expect, bool eventsGiven) {
    Verdict verdict;
    verdict.ending = HowItEnded(session, expect, eventsGiven);
    if (verdict.ending != Ending::AsRequired || expect.halting == Halting::Forbidden) return verdict;
    const Machine& m = session.machine();
    if (expect.tape && NonBlankStretch(*expect.tape) != NonBlankStretch(m.Tape.view()))
        verdict.mismatches.push_back(Check::Tape);
    if (expect.state && *expect.state != m.CurState) verdict.mismatches.push_back(Check::State);
    if (expect.head && *expect.head != m.HeadCell()) verdict.mismatches.push_back(Check::Head);
    if (expect.at && !StandsAt(FindHeadAmongWritten(m.Tape.view(), m.HeadCellOffset()), *expect.at))
        verdict.mismatches.push_back(Check::At);
    return verdict;
}

}  // namespace turing::run
