#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace turing::text {

// One byte as \xNN.
std::string EscapedByte(unsigned char byte);

// "1 rule", "3 rules".
template <typename Number>
std::string Counted(Number n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Bytes for a terminal: the characters of code page 1251 in UTF-8, as the
// window shows them; control bytes, the unassigned code and the backslash as
// \xNN, so no byte can break a line or pass for another. Past `limit` bytes
// the middle is left out and its length given instead.
std::string ReadableBytes(std::string_view bytes, std::size_t limit = 200);
// The same between two `quote` characters.
std::string QuotedBytes(std::string_view bytes, char quote);

}  // namespace turing::text
