#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace turing::runner {

// Loads each program of `args` (files, and folders as their *.mt files) as
// the window would, without running it, and writes one line per finding: an
// error for a failed load or a folder that cannot be listed, warnings for a
// file that loads but very likely not as its author meant. Returns 0 when
// every file loads, 1 when any fails, 2 for a folder without programs (told
// on `errors`). File names are shown as ShownName shows them, so a name
// cannot break a line.
int CheckPrograms(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace turing::runner
