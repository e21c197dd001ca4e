#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "LoadDiagnostic.h"

namespace turing::runner {

// Loads the file as the window would, without running it: the load's
// error, or the warnings for a file that loads but very likely not as its
// author meant, in file order.
std::vector<Finding> CheckFile(const std::string& file);

// The same for the bytes of a program file held in memory, as an editor
// holds the text being typed.
std::vector<Finding> CheckText(std::string_view text);

// Loads each file as the window would, without running it, and writes one
// line per finding: an error for a failed load, warnings for a file that
// loads but very likely not as its author meant. Returns 0 when every file
// loads, 1 when any fails.
int CheckFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace turing::runner
