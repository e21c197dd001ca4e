#include "tools/CheckCommand.h"

#include "check/Check.h"
#include "check/FindingText.h"
#include "text/ShownName.h"
#include "tools/ProgramListing.h"

namespace turing::tools {

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
    const auto programs = ListProgramsTold(args, errors);
    if (!programs) return 2;
    int status = 0;
    for (const check::ProgramEntry& program : *programs) {
        const std::string shown = text::ShownName(program.path);
        for (const check::Finding& finding : check::CheckProgram(program)) {
            out << check::FindingLine(shown, finding) << '\n';
            // Warnings leave the status alone, and nothing sets it back to 0, so one failed file
            // decides it while the rest are still checked.
            if (finding.severity == check::Severity::Error) status = 1;
        }
    }
    return status;
}

}  // namespace turing::tools
