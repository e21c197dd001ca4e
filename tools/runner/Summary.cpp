/*
 * Describes the state of a session as text, from single phrases such as the stuck message to the
 * whole report. WriteSummary reads the session without changing it and prints one labelled line
 * per fact, taking the verdict from Outcome. Outcome goes through its cases in a fixed order and
 * returns the first that fits, so a more specific verdict has to stand before a more general one.
 */
#include "Summary.h"

#include <cstdio>

#include "ByteText.h"
#include "Session.h"
#include "TapeBuffer.h"

namespace turing::runner {

// Being idle in state 0 is not enough: the step count tells a machine that stopped there from one
// that never ran.
bool Halted(const Session& session) {
    const Machine& m = session.machine();
    return m.Idle() && m.CurState == 0 && session.steps() != 0;
}

std::string StuckText(const Machine& machine) {
    return "stuck: state " + std::to_string(machine.CurState) + " reading '" +
           ReadableBytes(std::string(1, machine.HeadCell())) + "' has no rule";
}

// Returns a view into the given tape, not a copy, so it is valid only as long as those bytes. With
// '_' as the blank, "__ab_" has first 2 and last 3, giving the 2 cells "ab"; an empty or all-blank
// tape gives an empty view.
std::string_view NonBlankStretch(std::string_view tape) {
    const auto first = tape.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const auto last = tape.find_last_not_of(kBlank);
    return tape.substr(first, last - first + 1);
}

std::string OutOfMemoryText(const Session& session) {
    return "out of memory after " + std::to_string(session.steps()) + " steps, tape of " +
           std::to_string(session.machine().Tape.size()) + " cells";
}

namespace {

std::string Outcome(const Session& session, const SummaryInfo& info) {
    const Machine& m = session.machine();
    // Memory exhaustion comes first, as it explains the end whatever state the machine was left
    // in. Halted must precede the Idle test, which would otherwise report a halt as "stopped, not
    // halted".
    if (session.outOfMemory()) return OutOfMemoryText(session);
    if (Halted(session)) return "halted";
    if (m.Idle()) return session.steps() == 0 ? "stopped, never ran" : "stopped, not halted";
    if (m.Stuck()) return StuckText(m);
    if (session.loop()) return "loops, never halts";
    // The tick limit is named as the reason only when no events were given; with events, the run
    // may simply end while the machine is still active.
    if (!info.eventsGiven) return "did not halt within " + std::to_string(info.maxTicks) + " ticks";
    return m.Moving ? "moving" : "running";
}

}  // namespace

void WriteSummary(std::ostream& out, const Session& session, const SummaryInfo& info) {
    const Machine& m = session.machine();
    const LabelView& view = session.view();
    const std::string_view tape = m.Tape.view();
    const std::string_view stretch = NonBlankStretch(tape);

    out << "program:  " << info.program << '\n';
    out << "outcome:  " << Outcome(session, info) << '\n';
    if (session.loop()) out << "loops:    " << LoopText(*session.loop()) << '\n';
    out << "state:    " << m.CurState << '\n';
    out << "head:     " << m.HeadPos << " (reading '" << ReadableBytes(std::string(1, m.HeadCell())) << "')\n";
    out << "steps:    " << session.steps() << '\n';
    out << "ticks:    " << session.ticks() << '\n';
    if (stretch.empty()) {
        out << "tape:     (all blank, " << tape.size() << " cells)\n";
    } else {
        out << "tape:     " << ReadableBytes(stretch) << '\n';
        // The offset is a pointer difference, which works because stretch points into the same
        // buffer as tape.
        out << "          " << stretch.size() << " cells from offset " << (stretch.data() - tape.data()) << " of "
            << tape.size() << '\n';
    }
    out << "labels:   state " << view.text(StatusLabel::Label3) << ", position " << view.text(StatusLabel::Label4)
        << ", tape length " << view.text(StatusLabel::Label6) << ", states " << view.text(StatusLabel::Label12)
        << ", calls " << view.text(StatusLabel::Label14) << '\n';
    const double seconds = info.elapsedSeconds;
    char timing[96];
    // A zero time would divide by zero, so the rate is then shown as 0.0. For example, 5000000
    // ticks in 2 seconds give 2.5 million per second.
    std::snprintf(timing, sizeof timing, "%.3f s, %.1f million ticks per second", seconds,
                  seconds > 0 ? static_cast<double>(session.ticks()) / seconds / 1e6 : 0.0);
    out << "time:     " << timing << '\n';
}

}  // namespace turing::runner
