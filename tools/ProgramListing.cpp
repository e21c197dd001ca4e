/*
 * Tells the user about entries ListPrograms left out: skipped ones do not stop the listing, an
 * empty folder does.
 */
#include "tools/ProgramListing.h"

namespace turing::tools {

std::optional<std::vector<check::ProgramEntry>> ListProgramsTold(const std::vector<std::string>& args,
                                                                 std::ostream& errors) {
    check::ProgramList list = check::ListPrograms(args);
    for (const check::SkippedEntry& entry : list.skipped) errors << "turing-run: " << check::SkippedText(entry) << '\n';
    if (!list.emptyFolder.empty()) {
        errors << "turing-run: " << list.emptyFolder << '\n';
        return std::nullopt;
    }
    // A member is not moved implicitly on return; without std::move the vector would be copied.
    return std::move(list.programs);
}

}  // namespace turing::tools
