#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"

namespace turing::check {

// "error" or "warning".
std::string_view SeverityWord(Severity severity);

// Where findings become text for people. A finding in the form compilers
// use, so editors and terminals can jump to it: "FILE:LINE:COL: error: TEXT",
// or "FILE: error: TEXT" when line is 0.
std::string FindingLine(std::string_view file, const Finding& finding);

// The same without the file, for a list beside the one text it speaks of:
// "LINE:COL: warning: TEXT", or "warning: TEXT" when line is 0.
std::string PlacedFinding(const Finding& finding);

// How many findings a report shows beside one failure: a large program's
// thousands would make every report grow with the program.
inline constexpr std::size_t kFindingsShown = 5;
// Keeps the first kFindingsShown findings; returns how many it left out.
std::size_t KeepFirstFindings(std::vector<Finding>& findings);
// The line that stands for those left out: "... and 32,757 more; turing-run
// --check lists them all".
std::string MoreFindingsText(std::size_t more);

}  // namespace turing::check
