#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace turing::check {

// Symbols the window's tape shows alike, or nearly: a Latin letter and its
// Cyrillic double (code page 1251), and a digit and the letters it passes
// for. A tape never matches one with another. No symbol is in two groups.
inline constexpr std::string_view kLookAlikeGroups[] = {
    "a\xE0", "e\xE5", "o\xEE", "p\xF0", "c\xF1", "x\xF5", "y\xF3",  "A\xC0",  "E\xC5", "H\xCD", "K\xCA",
    "M\xCC", "P\xD0", "C\xD1", "T\xD2", "X\xD5", "Y\xD3", "0O\xCE", "8B\xC2", "3\xC7", "1lI",   "5S",
};

// The symbols that look like `c`, in their group's order; none for most.
std::vector<char> LookAlikesOf(char c);

// Two different symbols of one group.
bool LookAlike(char a, char b);

// What kind of symbol a look-alike is: a digit, a Latin letter or a Cyrillic one.
enum class SymbolKind { Digit, Latin, Cyrillic, Other };
SymbolKind KindOf(char c);

// "digit '0' (byte \x30)", "Latin 'a' (byte \x61)", "Cyrillic 'а' (byte \xE0)".
std::string ScriptLetter(char c);

// The first cell at which `found` holds a look-alike of what `expected`
// holds there, as (expected, found), when look-alikes are all that tell the
// two apart: the same length, and every cell equal or a look-alike.
std::optional<std::pair<char, char>> LookAlikeMismatch(std::string_view expected, std::string_view found);

// "the tape holds Cyrillic 'У' (byte \xD3) where Latin 'Y' (byte \x59)
// belongs: the two look alike but are different symbols", `where` being
// "the tape" or "the head cell".
std::string LookAlikeHint(std::string_view where, char expected, char found);

}  // namespace turing::check
