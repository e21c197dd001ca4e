#pragma once

#include <cstdint>
#include <string>

#include "core/Rule.h"
#include "programfile/LoadError.h"

namespace turing::check {

enum class Severity { Error, Warning };

// One thing to tell the author of a program file, at a 1-based line and
// column in bytes (line 0: no place in the file). Front ends render it.
struct Finding {
    uint64_t line = 0;
    uint64_t column = 0;
    Severity severity = Severity::Warning;
    std::string text;
};

// The form a rule line must have, for findings about one that has not.
inline constexpr const char* kRuleForm = "a rule is STATE SYMBOL ACTION NEWSTATE with one space between";

// A symbol between single quotes, as reports show symbols.
std::string QuotedCharacter(char c);

// "read as state 1, symbol 'a', action 'b', new state 2": how the loader
// took a rule that looks otherwise.
std::string RuleReadAs(const TRule& rule, bool withNewState = true);

// A finding in the form compilers use, so editors and terminals can jump to
// it: "FILE:LINE:COL: error: TEXT", or "FILE: error: TEXT" when line is 0.
std::string FindingLine(const std::string& file, const Finding& finding);

// A failed load as one finding: the message as the error box shows it
// (without its period), then what was expected and what was found there.
Finding LoadFinding(const LoadError& error);

// LoadFinding's line.
std::string LocatedLoadError(const std::string& file, const LoadError& error);

}  // namespace turing::check
