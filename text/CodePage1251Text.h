#pragma once

#include <string>
#include <string_view>

namespace turing::text {

// UTF-8 for one character of the Basic Multilingual Plane (all of code page 1251).
std::string Utf8(char32_t character);

// A tape symbol as the window shows it, in UTF-8; control bytes and the
// unassigned code as \xNN.
std::string SymbolText(char symbol);

// Bytes as the text they stand for in code page 1251, in UTF-8, control
// bytes too (for formats that escape them themselves) and the unassigned
// code 0x98 as U+0098, so every byte reads back as itself.
std::string CodePage1251Utf8(std::string_view bytes);

}  // namespace turing::text
