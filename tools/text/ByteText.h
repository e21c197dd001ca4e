#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace turing::runner {

// Bytes for a terminal: printable ASCII as is, other bytes as \xNN; past
// `limit` bytes the middle is left out and its length given instead.
std::string ReadableBytes(std::string_view bytes, std::size_t limit = 200);
// The same between two `quote` characters.
std::string QuotedBytes(std::string_view bytes, char quote);

}  // namespace turing::runner
