#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Rule.h"

namespace turing::check {

enum class Severity { Error, Warning };

// One value a finding's words are made from: a number, bytes as the file
// holds them (a symbol, a letter, a message), or a rule as the loader read it.
using FindingArgument = std::variant<int64_t, std::string, TRule>;

// A count or place of any integer type as a finding's argument.
template <typename Integer>
FindingArgument Number(Integer n) {
    return static_cast<int64_t>(n);
}

// One thing to tell the author of a program file: what kind of thing it is
// (`code`, a short stable name such as "rule-never-applies" that tools may
// match), the values its words are made from, and where, at a 1-based line
// and column in bytes (line 0: no place in the file). The words are made
// from code and arguments in one place, FindingWords (check/FindingText.h).
struct Finding {
    uint64_t line = 0;
    uint64_t column = 0;
    Severity severity = Severity::Warning;
    std::string_view code;  // a literal: the codes are fixed
    std::vector<FindingArgument> arguments;
};

// A failed load as the error box shows it (`message`) and as a finding with
// what was expected and found there.
struct FailedLoad {
    std::string message;
    Finding finding;
};

}  // namespace turing::check
