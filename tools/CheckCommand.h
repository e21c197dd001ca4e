#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace turing::tools {

// turing-run --check: one line per finding of each program `args` name on
// `out`, names shown as ShownName shows them so a name cannot break a line.
// Returns 0 when every file loads, 1 when any fails, 2 for a folder without
// programs (told on `errors`).
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace turing::tools
