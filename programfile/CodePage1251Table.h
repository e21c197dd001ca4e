#pragma once

#include <optional>

namespace turing {

// Program files are single-byte text in code page 1251. The character a byte
// stands for there; 0 for the one unassigned code, 0x98.
char32_t CodePage1251Character(unsigned char byte);

// The byte that stands for `character`, if the code page has one.
std::optional<unsigned char> CodePage1251Byte(char32_t character);

}  // namespace turing
