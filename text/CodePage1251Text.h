#pragma once

#include <string>

namespace turing::text {

// UTF-8 for one character of the Basic Multilingual Plane (all of code page 1251).
std::string Utf8(char32_t character);

// A tape symbol as the window shows it, in UTF-8; control bytes and the
// unassigned code as \xNN.
std::string SymbolText(char symbol);

}  // namespace turing::text
