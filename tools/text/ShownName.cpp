#include "ShownName.h"

#include <algorithm>

#include "ByteText.h"
#include "Utf8Letters.h"

namespace turing::runner {

namespace {

// Characters that end a line for some reader (C1 controls, U+2028, U+2029),
// turn the text around it (the direction marks and overrides), or that XML
// forbids (the noncharacters).
bool Hidden(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xFDD0 && c <= 0xFDEF) ||
           (c & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += name[i++];
            continue;
        }
        const std::size_t length = byte >= 0x80 ? Utf8SequenceLength(name.substr(i)) : 0;
        if (length > 0 && !Hidden(Utf8CodePoint(name.substr(i, length)))) {
            shown.append(name, i, length);
            i += length;
            continue;
        }
        for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i)
            shown += EscapedByte(static_cast<unsigned char>(name[i]));
    }
    return shown;
}

}  // namespace turing::runner
