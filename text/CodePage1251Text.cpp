#include "text/CodePage1251Text.h"

#include "programfile/CodePage1251Table.h"
#include "text/ByteText.h"

namespace turing::text {

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0430 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x30 = 0xB0.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string SymbolText(char symbol) {
    const auto byte = static_cast<unsigned char>(symbol);
    const char32_t c = CodePage1251Character(byte);
    if (c < 0x20 || c == 0x7F || c == 0) return EscapedByte(byte);
    return Utf8(c);
}

std::string CodePage1251Utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t character = CodePage1251Character(byte);
        text += Utf8(character == 0 ? byte : character);
    }
    return text;
}

}  // namespace turing::text
