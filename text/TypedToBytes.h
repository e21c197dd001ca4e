#pragma once

#include <string>
#include <string_view>

namespace turing::text {

// Text a user typed for the tape (on the command line or in a suite) as the
// bytes a program file would hold: valid UTF-8 whose every character has a
// code page 1251 byte becomes those bytes, so "абба" matches a program saved
// in that code page; anything else is taken byte for byte.
std::string TypedToBytes(std::string_view typed);

}  // namespace turing::text
