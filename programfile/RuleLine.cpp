#include <charconv>

#include "Loader.h"

namespace turing {

namespace {

void AppendDecimal(std::string& line, int32_t value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr);
}

}  // namespace

std::string RuleLine(const TRule& rule) {
    std::string line = " q";
    AppendDecimal(line, rule.FromState);
    line += ' ';
    line += rule.Symbol;
    line += "  ->  ";
    line += rule.Action;
    line += " q";
    AppendDecimal(line, rule.ToState);
    line += ' ';
    return line;
}

}  // namespace turing
