#pragma once

#include <string>

namespace turing::bench {

// A binary number (digits 0 and 1) plus one, as a grading suite expects it.
inline std::string BinaryIncrement(std::string number) {
    int i = static_cast<int>(number.size()) - 1;
    for (; i >= 0 && number[static_cast<std::size_t>(i)] == '1'; --i) number[static_cast<std::size_t>(i)] = '0';
    if (i < 0) return "1" + number;
    number[static_cast<std::size_t>(i)] = '1';
    return number;
}

}  // namespace turing::bench
