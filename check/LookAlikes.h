#pragma once

#include <optional>
#include <string>
#include <utility>

namespace turing::check {

// Latin letters and the Cyrillic ones that look the same, code page 1251.
// A tape never matches the one with the other, though the window shows
// them alike.
inline constexpr std::pair<char, unsigned char> kLookAlikes[] = {
    {'a', 0xE0}, {'e', 0xE5}, {'o', 0xEE}, {'p', 0xF0}, {'c', 0xF1}, {'x', 0xF5},
    {'A', 0xC0}, {'E', 0xC5}, {'O', 0xCE}, {'P', 0xD0}, {'C', 0xD1}, {'X', 0xD5},
};

// The letter that looks like `c` in the other script, if there is one.
std::optional<char> LookAlikeOf(char c);

// "Latin 'a' (byte \x61)", "Cyrillic 'а' (byte \xE0)".
std::string ScriptLetter(char c);

}  // namespace turing::check
