#include "run/RunEnding.h"

#include <iterator>

#include "core/LoopSeeker.h"
#include "core/Machine.h"
#include "run/ExitStatus.h"
#include "run/Session.h"
#include "text/ByteText.h"

namespace turing::run {

std::string LoopText(const Loop& loop) {
    const std::string from = std::to_string(loop.fromStep);
    switch (loop.kind) {
    case LoopKind::Bouncer:
        return "never halts: sweeps between two walls that grow by '" + text::ReadableBytes(loop.growth) +
               "' each pass, from step " + from;
    case LoopKind::ClosedSet:
        return "never halts: no configuration reachable from step " + from + " can halt or get stuck (closed set of " +
               std::to_string(loop.window) + "-cell windows)";
    case LoopKind::Seen: break;
    }
    if (loop.shift == 0)
        return "from step " + from + " the machine repeats itself every " + text::Counted(loop.period, "step");
    const uint64_t cells = static_cast<uint64_t>(loop.shift < 0 ? -loop.shift : loop.shift);
    // HeadPos grows with "L", which moves the head one cell to the right.
    return std::string("walks ") + (loop.shift > 0 ? "right" : "left") + " over blank tape for ever from step " + from +
           " (every " + text::Counted(loop.period, "step") + ", " + text::Counted(cells, "cell") + " on)";
}

std::string_view LoopKindWord(const Loop& loop) {
    switch (loop.kind) {
    case LoopKind::Bouncer: return "bouncer";
    case LoopKind::ClosedSet: return "closed-set";
    case LoopKind::Seen: break;
    }
    return loop.shift == 0 ? "repeats" : "walks";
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

constexpr EndingName kEndingNames[] = {
    {Ending::OutOfMemory, "memory", kExitLoadFailed,
     [](const Session& session, uint64_t) { return OutOfMemoryText(session); }},
    {Ending::Stuck, "stuck", kExitStuck, [](const Session& session, uint64_t) { return StuckText(session.machine()); }},
    {Ending::Halted, "halt", kExitMismatch,
     [](const Session&, uint64_t) { return std::string("expected no halt, found a halt"); }},
    {Ending::Loops, "loops", kExitNoHalt,
     [](const Session& session, uint64_t) { return "expected a halt, found a loop: " + LoopText(*session.loop()); }},
    {Ending::Limit, "limit", kExitNoHalt,
     [](const Session&, uint64_t maxTicks) {
         return "expected a halt, found no halt within " + text::Counted(maxTicks, "tick");
     }},
    {Ending::Stopped, "limit", kExitNoHalt,
     [](const Session& session, uint64_t) {
         return "expected a halt, found the machine stopped in state " + std::to_string(session.machine().CurState);
     }},
    {Ending::StillRunning, "limit", kExitNoHalt,
     [](const Session& session, uint64_t) {
         return "expected a halt, found the machine still running in state " +
                std::to_string(session.machine().CurState);
     }},
};

}  // namespace

const EndingName& NameOfEnding(Ending ending) {
    for (const EndingName& name : kEndingNames)
        if (name.ending == ending) return name;
    return kEndingNames[std::size(kEndingNames) - 1];
}

}  // namespace turing::run
