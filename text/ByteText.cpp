#include "text/ByteText.h"

#include <cstdio>

#include "text/CodePage1251Text.h"

namespace turing::text {

std::string EscapedByte(unsigned char byte) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

namespace {

void AppendReadable(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        if (c == '\\') out += "\\x5C";
        else out += SymbolText(c);
    }
}

}  // namespace

std::string QuotedBytes(std::string_view bytes, char quote) {
    // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) about a
    // string literal added in front of a string.
    std::string quoted(1, quote);
    quoted += ReadableBytes(bytes);
    quoted += quote;
    return quoted;
}

std::string ReadableBytes(std::string_view bytes, std::size_t limit) {
    std::string out;
    if (bytes.size() <= limit) {
        AppendReadable(out, bytes);
        return out;
    }
    const std::size_t half = limit / 2;
    AppendReadable(out, bytes.substr(0, half));
    out += " ... (" + Counted(bytes.size() - 2 * half, "cell") + ") ... ";
    AppendReadable(out, bytes.substr(bytes.size() - half));
    return out;
}

}  // namespace turing::text
