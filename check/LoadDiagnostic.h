#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/Finding.h"
#include "check/FindingText.h"
#include "programfile/LoadError.h"

namespace turing::check {

// A symbol between single quotes, as reports show symbols.
std::string QuotedCharacter(char c);

// The finding code of a load's failure: "not-a-number", "io-error" ...
std::string_view LoadCode(LoadFailure kind);

// A failed load as one finding: its arguments the message as the error box
// shows it (without its period), then what was expected and found there.
Finding LoadFinding(const LoadError& error);

FailedLoad FailedLoadOf(const LoadError& error);

}  // namespace turing::check
