#include "tools/VerdictText.h"

#include "check/LookAlikes.h"
#include "run/RunEnding.h"
#include "run/Session.h"
#include "text/ByteText.h"

namespace turing::tools {

namespace {

std::string MismatchText(const Machine& m, const run::Expectations& expect, run::Check check) {
    switch (check) {
    case run::Check::Tape: {
        const std::string_view expected = run::NonBlankStretch(*expect.tape);
        const std::string_view found = run::NonBlankStretch(m.Tape.view());
        const auto alike = check::LookAlikeMismatch(expected, found);
        return "expected tape '" + text::ReadableBytes(expected) + "', found '" + text::ReadableBytes(found) + "'" +
               (alike ? "; " + check::LookAlikeHint("the tape", alike->first, alike->second) : "");
    }
    case run::Check::State:
        return "expected state " + std::to_string(*expect.state) + ", found " + std::to_string(m.CurState);
    case run::Check::At: {
        const run::HeadAmongWritten found = run::FindHeadAmongWritten(m.Tape.view(), m.HeadCellOffset());
        return "expected the head at " + run::HeadPlaceWord(*expect.at) + ", found it " +
               run::HeadAmongWrittenText(found);
    }
    case run::Check::Head: break;
    }
    return "expected head '" + text::ReadableBytes({&*expect.head, 1}) + "', found '" +
           text::ReadableBytes(std::string(1, m.HeadCell())) + "'" +
           (check::LookAlike(*expect.head, m.HeadCell())
                ? "; " + check::LookAlikeHint("the head cell", *expect.head, m.HeadCell())
                : "");
}

}  // namespace

std::vector<std::string> VerdictLines(const run::Session& session, const run::Expectations& expect,
                                      const run::Verdict& verdict, uint64_t maxTicks) {
    if (verdict.ending != run::Ending::AsRequired) return {run::NameOfEnding(verdict.ending).text(session, maxTicks)};
    std::vector<std::string> lines;
    for (const run::Check check : verdict.mismatches) lines.push_back(MismatchText(session.machine(), expect, check));
    return lines;
}

}  // namespace turing::tools
