#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check/ProgramList.h"

namespace turing::tools {

// Tells each entry `list` left out on `skipped` (when given), and on `errors`
// why nothing should run when a folder named holds no program; false then.
bool TellListing(const check::ProgramList& list, std::ostream* skipped, std::ostream& errors);

// The programs `args` name, every entry left out told on `errors`; none,
// after telling why, when a folder named holds no program.
std::optional<std::vector<check::ProgramEntry>> ListProgramsTold(const std::vector<std::string>& args,
                                                                 std::ostream& errors);

}  // namespace turing::tools
