#pragma once

#include <cstdint>
#include <string>

#include "LoadError.h"

namespace turing::runner {

enum class Severity { Error, Warning };

// One finding in the form compilers use, so editors and terminals can jump to
// it: "FILE:LINE:COL: error: TEXT", or "FILE: error: TEXT" when line is 0.
std::string FindingLine(const std::string& file, uint64_t line, uint64_t column, Severity severity,
                        const std::string& text);

// A failed load as one finding: "FILE:LINE:COL: error: MESSAGE: DETAIL", the
// message as the error box shows it (without its period), the detail saying
// what was expected and what was found.
std::string LocatedLoadError(const std::string& file, const LoadError& error);

}  // namespace turing::runner
