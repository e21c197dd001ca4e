#include "run/Summary.h"

#include <cstdio>

#include "check/FindingText.h"
#include "core/LoopSeeker.h"
#include "core/TapeBuffer.h"
#include "run/Session.h"
#include "text/ByteText.h"
#include "text/ShownName.h"

namespace turing::run {

std::string LoopText(const Loop& loop) {
    const std::string from = std::to_string(loop.fromStep);
    if (loop.shift == 0)
        return "from step " + from + " the machine repeats itself every " + text::Counted(loop.period, "step");
    const uint64_t cells = static_cast<uint64_t>(loop.shift < 0 ? -loop.shift : loop.shift);
    // HeadPos grows with "L", which moves the head one cell to the right.
    return std::string("walks ") + (loop.shift > 0 ? "right" : "left") + " over blank tape for ever from step " + from +
           " (every " + text::Counted(loop.period, "step") + ", " + text::Counted(cells, "cell") + " on)";
}

bool Halted(const Session& session) {
    const Machine& m = session.machine();
    return m.Idle() && m.CurState == 0 && session.steps() != 0;
}

std::string StuckText(const Machine& machine) {
    return "stuck: state " + std::to_string(machine.CurState) + " reading '" +
           text::ReadableBytes(std::string(1, machine.HeadCell())) + "' has no rule";
}

std::string_view NonBlankStretch(std::string_view tape) {
    const auto first = tape.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const auto last = tape.find_last_not_of(kBlank);
    return tape.substr(first, last - first + 1);
}

std::string OutOfMemoryText(uint64_t steps, uint64_t cells) {
    return "out of memory after " + text::Counted(steps, "step") + ", tape of " + text::Counted(cells, "cell");
}

std::string OutOfMemoryText(const Session& session) {
    return OutOfMemoryText(session.steps(), session.machine().Tape.size());
}

std::string OutcomeText(const Session& session, bool eventsGiven, uint64_t maxTicks) {
    const Machine& m = session.machine();
    if (session.outOfMemory()) return OutOfMemoryText(session);
    if (Halted(session)) return "halted";
    if (m.Idle()) return session.steps() == 0 ? "stopped, never ran" : "stopped, not halted";
    if (m.Stuck()) return StuckText(m);
    if (session.loop()) return "loops, never halts";
    if (!eventsGiven) return "did not halt within " + text::Counted(maxTicks, "tick");
    return m.Moving ? "moving" : "running";
}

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
