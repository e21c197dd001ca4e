#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace turing::runner {

// Loads each file as the window would, without running it, and writes one
// line per finding: an error for a failed load, warnings for a file that
// loads but very likely not as its author meant. Returns 0 when every file
// loads, 1 when any fails.
int CheckFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace turing::runner
