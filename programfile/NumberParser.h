#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace turing {

// Converts one number run of a program file: decimal with an optional sign
// (within the 32-bit signed range), or hexadecimal after "$", "x", "X", "0x"
// or "0X" (up to FFFFFFFF, taken as a signed 32-bit word). Anything else,
// including an empty run, is no number.
std::optional<int32_t> ParseNumber(std::string_view run);

}  // namespace turing
