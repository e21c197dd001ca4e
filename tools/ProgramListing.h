#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check/ProgramList.h"

namespace turing::tools {

// The programs `args` name, every entry left out told on `errors`; none,
// after telling why, when a folder named holds no program.
std::optional<std::vector<check::ProgramEntry>> ListProgramsTold(const std::vector<std::string>& args,
                                                                 std::ostream& errors);

}  // namespace turing::tools
