#pragma once

#include <string>
#include <string_view>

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

}  // namespace turing::check
