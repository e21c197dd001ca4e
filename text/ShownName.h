#pragma once

#include <string>
#include <string_view>

namespace turing::text {

// A file name as every report and message shows it: valid UTF-8 as it
// stands, so a reader can find the file again; every other byte as \xNN:
// control bytes, the backslash itself, bytes outside valid UTF-8, and the
// bytes of characters that break or turn a line or that XML forbids (C1
// controls, U+2028, U+2029, direction marks, noncharacters). Since every
// backslash starts an escape, two names never show alike.
std::string ShownName(std::string_view name);

// Valid UTF-8 as it stands but for the characters `escaped` picks, whose
// bytes, and every byte outside valid UTF-8, are written as \xNN.
std::string EscapedCharacters(std::string_view text, bool (*escaped)(char32_t));

}  // namespace turing::text
