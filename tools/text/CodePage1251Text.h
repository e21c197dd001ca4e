#pragma once

#include <string>

namespace turing::runner {

// The character a byte stands for in code page 1251, the window's text
// encoding; 0 for the one unassigned code, 0x98.
char32_t CodePage1251Character(unsigned char byte);

// UTF-8 for one character of the Basic Multilingual Plane (all of code page 1251).
std::string Utf8(char32_t character);

// A tape symbol as the window shows it, in UTF-8; control bytes and the
// unassigned code as \xNN.
std::string SymbolText(char symbol);

}  // namespace turing::runner
