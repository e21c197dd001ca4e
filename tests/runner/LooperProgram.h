#pragma once

#include <string_view>

namespace turing::testing {

// From the input: "1" halts in state 0 leaving "0", "2" walks right for ever
// over blank tape, "b" bounces between two cells, "x" finds no rule.
inline constexpr std::string_view kLooper =
    "looper\r\n1\r\n\r\n3\r\n5\r\n"
    "1 1 0 0\r\n"
    "1 2 L 3\r\n"
    "3 ^ L 3\r\n"
    "1 b L 2\r\n"
    "2 ^ R 1\r\n";

}  // namespace turing::testing
