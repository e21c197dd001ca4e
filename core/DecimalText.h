#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>

namespace turing {

// Signed decimal text, as labels, list lines and reports show numbers: a "-"
// for negative values, no leading zeros, no grouping.
template <std::integral Number>
void AppendDecimal(std::string& text, Number value) {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

inline std::string DecimalText(int32_t value) {
    std::string text;
    AppendDecimal(text, value);
    return text;
}

}  // namespace turing
