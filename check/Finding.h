#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace turing::check {

enum class Severity { Error, Warning };

// One thing to tell the author of a program file: what kind of thing it is
// (`code`, a short stable name such as "rule-never-applies" that tools may
// match), its words, and where, at a 1-based line and column in bytes (line 0:
// no place in the file). Front ends render it; none of them parses `text`.
struct Finding {
    uint64_t line = 0;
    uint64_t column = 0;
    Severity severity = Severity::Warning;
    std::string_view code;  // a literal: the codes are fixed
    std::string text;
};

// A failed load as the error box shows it (`message`) and as a finding with
// what was expected and found there.
struct FailedLoad {
    std::string message;
    Finding finding;
};

}  // namespace turing::check
