#include "tools/ProgramListing.h"

namespace turing::tools {

bool TellListing(const check::ProgramList& list, std::ostream* skipped, std::ostream& errors) {
    if (skipped)
        for (const check::SkippedEntry& entry : list.skipped)
            *skipped << "turing-run: " << check::SkippedText(entry) << '\n';
    if (list.emptyFolder.empty()) return true;
    errors << "turing-run: " << list.emptyFolder << '\n';
    return false;
}

std::optional<std::vector<check::ProgramEntry>> ListProgramsTold(const std::vector<std::string>& args,
                                                                 std::ostream& errors) {
    check::ProgramList list = check::ListPrograms(args);
    if (!TellListing(list, &errors, errors)) return std::nullopt;
    return std::move(list.programs);
}

}  // namespace turing::tools
