#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/Finding.h"
#include "check/FindingText.h"
#include "core/Rule.h"
#include "programfile/LoadError.h"

namespace turing::check {

// The form a rule line must have, for findings about one that has not.
inline constexpr const char* kRuleForm = "a rule is STATE SYMBOL ACTION NEWSTATE with one space between";

// A symbol between single quotes, as reports show symbols.
std::string QuotedCharacter(char c);

// "read as state 1, symbol 'a', action 'b', new state 2": how the loader
// took a rule that looks otherwise.
std::string RuleReadAs(const TRule& rule, bool withNewState = true);

// The finding code of a load's failure: "not-a-number", "io-error" ...
std::string_view LoadCode(LoadFailure kind);

// A failed load as one finding: the message as the error box shows it
// (without its period), then what was expected and what was found there.
Finding LoadFinding(const LoadError& error);

FailedLoad FailedLoadOf(const LoadError& error);

}  // namespace turing::check
