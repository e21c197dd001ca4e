#include "run/Summary.h"

#include <cstdio>

#include "check/FindingText.h"
#include "core/LoopSeeker.h"
#include "core/TapeBuffer.h"
#include "run/Session.h"
#include "text/ByteText.h"
#include "text/ShownName.h"

namespace turing::run {

namespace {

// A failed load can leave a tape too short to reach the head cell; nothing is read there.
std::string HeadText(const Machine& m) {
    if (m.HeadCellOffset() < 0 || static_cast<uint64_t>(m.HeadCellOffset()) >= m.Tape.size())
        return "its cell lies outside the tape";
    return "reading '" + text::ReadableBytes(std::string(1, m.HeadCell())) + "'";
}

// A label no load or step has written still shows its name from the layout.
std::string LabelText(const form::StatusRecord& view, StatusLabel label) {
    return view.written(label) ? view.text(label) : "(not set)";
}

}  // namespace

void WriteSummary(std::ostream& out, const Session& session, const SummaryInfo& info) {
    const Machine& m = session.machine();
    const form::StatusRecord& view = session.view();
    const std::string_view tape = m.Tape.view();
    const std::string_view stretch = NonBlankStretch(tape);

    out << "program:  " << text::ShownName(info.program) << '\n';
    out << "outcome:  " << OutcomeText(session, info.eventsGiven, info.maxTicks) << '\n';
    if (session.loop()) out << "loops:    " << LoopText(*session.loop()) << '\n';
    for (const check::Finding& finding : info.diagnosis)
        out << "check:    " << check::FindingLine(text::ShownName(info.program), finding) << '\n';
    if (info.moreFindings != 0) out << "check:    " << check::MoreFindingsText(info.moreFindings) << '\n';
    out << "state:    " << m.CurState << '\n';
    out << "head:     " << m.HeadPos << " (" << HeadText(m) << ")\n";
    out << "steps:    " << session.steps() << '\n';
    out << "ticks:    " << session.ticks() << '\n';
    if (stretch.empty()) {
        out << "tape:     (all blank, " << text::Counted(tape.size(), "cell") << ")\n";
    } else {
        out << "tape:     " << text::ReadableBytes(stretch) << '\n';
        out << "          " << text::Counted(stretch.size(), "cell") << " from offset "
            << (stretch.data() - tape.data()) << " of " << tape.size() << '\n';
    }
    out << "labels:   state " << LabelText(view, StatusLabel::State) << ", position "
        << LabelText(view, StatusLabel::HeadPosition) << ", tape length " << LabelText(view, StatusLabel::TapeLength)
        << ", states " << LabelText(view, StatusLabel::StateCount) << ", calls "
        << LabelText(view, StatusLabel::CallCount) << '\n';
    const double seconds = info.elapsedSeconds;
    char timing[96];
    std::snprintf(timing, sizeof timing, "%.3f s, %.1f million ticks per second", seconds,
                  seconds > 0 ? static_cast<double>(session.ticks()) / seconds / 1e6 : 0.0);
    out << "time:     " << timing << '\n';
}

}  // namespace turing::run
