#include "suite/CopyReport.h"

#include "text/ByteText.h"
#include "text/ShownName.h"

namespace turing::suite {

std::vector<std::vector<std::size_t>> SameAsOf(const std::vector<check::CopyGroup>& groups, std::size_t count) {
    std::vector<std::vector<std::size_t>> sameAs(count);
    for (const check::CopyGroup& group : groups)
        for (const std::size_t member : group.members)
            for (const std::size_t other : group.members)
                if (other != member) sameAs.at(member).push_back(other);
    return sameAs;
}

std::string CopyKinship(const check::CopyGroup& group) {
    return group.stepsApart == 0 ? "the same machine" : "up to " + text::Counted(group.stepsApart, "rule") + " apart";
}

std::vector<std::string> CopyLines(const std::vector<check::CopyGroup>& groups,
                                   const std::vector<check::ProgramEntry>& programs) {
    if (groups.empty()) return {};
    std::vector<std::string> lines = {
        text::Counted(groups.size(), "group") +
        " of copies, one machine up to its states' numbers and its rules' order, or a few rules apart:"};
    for (const check::CopyGroup& group : groups) {
        std::string line = "  " + CopyKinship(group) + ":";
        const char* separator = " ";
        for (const std::size_t member : group.members) {
            line += separator + text::ShownName(programs.at(member).path);
            separator = ", ";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace turing::suite
