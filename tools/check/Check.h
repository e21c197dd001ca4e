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

// Checks each program of `args` (files, and folders as their *.mt files) and
// writes one line per finding, names shown as ShownName shows them so a name
// cannot break a line; a folder that cannot be listed is an error. Returns 0
// when every file loads, 1 when any fails, 2 for a folder without programs
// (told on `errors`).
int CheckPrograms(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors);

}  // namespace turing::runner
