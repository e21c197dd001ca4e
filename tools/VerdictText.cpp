#include "tools/VerdictText.h"

#include "run/RunEnding.h"
#include "run/Session.h"
#include "text/ByteText.h"

namespace turing::tools {

namespace {

std::string NoHaltText(const run::Session& session, run::Ending ending, uint64_t maxTicks) {
    const Machine& m = session.machine();
    switch (ending) {
    case run::Ending::Loops: return "a loop: " + run::LoopText(*session.loop());
    case run::Ending::Limit: return "no halt within " + text::Counted(maxTicks, "tick");
    case run::Ending::Stopped: return "the machine stopped in state " + std::to_string(m.CurState);
    default: return "the machine still running in state " + std::to_string(m.CurState);
    }
}

std::string MismatchText(const Machine& m, const run::Expectations& expect, run::Check check) {
    switch (check) {
    case run::Check::Tape:
        return "expected tape '" + text::ReadableBytes(run::NonBlankStretch(*expect.tape)) + "', found '" +
               text::ReadableBytes(run::NonBlankStretch(m.Tape.view())) + "'";
    case run::Check::State:
        return "expected state " + std::to_string(*expect.state) + ", found " + std::to_string(m.CurState);
    case run::Check::Head: break;
    }
    return "expected head '" + text::ReadableBytes({&*expect.head, 1}) + "', found '" +
           text::ReadableBytes(std::string(1, m.HeadCell())) + "'";
}

}  // namespace

std::vector<std::string> VerdictLines(const run::Session& session, const run::Expectations& expect,
                                      const run::Verdict& verdict, uint64_t maxTicks) {
    switch (verdict.ending) {
    case run::Ending::AsRequired: break;
    case run::Ending::OutOfMemory: return {run::OutOfMemoryText(session)};
    case run::Ending::Stuck: return {run::StuckText(session.machine())};
    case run::Ending::Halted: return {"expected no halt, found a halt"};
    case run::Ending::Loops:
    case run::Ending::Limit:
    case run::Ending::Stopped:
    case run::Ending::StillRunning: return {"expected a halt, found " + NoHaltText(session, verdict.ending, maxTicks)};
    }
    std::vector<std::string> lines;
    for (const run::Check check : verdict.mismatches) lines.push_back(MismatchText(session.machine(), expect, check));
    return lines;
}

}  // namespace turing::tools
