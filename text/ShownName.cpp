#include "text/ShownName.h"

#include <algorithm>

#include "text/ByteText.h"
#include "text/Utf8Letters.h"

namespace turing::text {

namespace {

// Control bytes and the backslash; characters that end a line for some
// reader (C1 controls, U+2028, U+2029), turn the text around it (the
// direction marks and overrides), or that XML forbids (the noncharacters).
bool HiddenInName(char32_t c) {
    return c < 0x20 || c == 0x7F || c == '\\' || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string EscapedCharacters(std::string_view text, bool (*escaped)(char32_t)) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : Utf8SequenceLength(text.substr(i));
        if (length > 0 && !escaped(byte < 0x80 ? byte : Utf8CodePoint(text.substr(i, length)))) {
            shown.append(text, i, length);
            i += length;
            continue;
        }
        for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i)
            shown += EscapedByte(static_cast<unsigned char>(text[i]));
    }
    return shown;
}

std::string ShownName(std::string_view name) { return EscapedCharacters(name, HiddenInName); }

}  // namespace turing::text
