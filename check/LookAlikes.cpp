/*
 * Finds a byte's twin in the other script by searching one pair table in both directions, and
 * words a byte's script for messages.
 */
#include "check/LookAlikes.h"

#include "check/LoadDiagnostic.h"
#include "text/ByteText.h"

namespace turing::check {

std::optional<char> LookAlikeOf(char c) {
    for (const auto& [latin, cyrillic] : kLookAlikes) {
        if (c == latin) return static_cast<char>(cyrillic);
        // Compared as unsigned: where char is signed, byte 0xE0 is -32 and would never equal the
        // table's 224.
        if (static_cast<unsigned char>(c) == cyrillic) return latin;
    }
    return std::nullopt;
}

std::string ScriptLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x80 ? "Latin " : "Cyrillic ") + QuotedCharacter(c) + " (byte " + text::EscapedByte(byte) + ")";
}

}  // namespace turing::check
