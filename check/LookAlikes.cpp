#include "check/LookAlikes.h"

#include "check/LoadDiagnostic.h"
#include "text/ByteText.h"

namespace turing::check {

std::vector<char> LookAlikesOf(char c) {
    std::vector<char> others;
    for (const std::string_view group : kLookAlikeGroups) {
        if (group.find(c) == std::string_view::npos) continue;
        for (const char other : group)
            if (other != c) others.push_back(other);
    }
    return others;
}

SymbolKind KindOf(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= '0' && byte <= '9') return SymbolKind::Digit;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return SymbolKind::Latin;
    return byte >= 0xC0 ? SymbolKind::Cyrillic : SymbolKind::Other;
}

std::string ScriptLetter(char c) {
    const SymbolKind kind = KindOf(c);
    const char* word = kind == SymbolKind::Digit ? "digit " : kind == SymbolKind::Latin ? "Latin " : "Cyrillic ";
    return word + QuotedCharacter(c) + " (byte " + text::EscapedByte(static_cast<unsigned char>(c)) + ")";
}

bool LookAlike(char a, char b) {
    for (const std::string_view group : kLookAlikeGroups)
        if (a != b && group.find(a) != std::string_view::npos && group.find(b) != std::string_view::npos) return true;
    return false;
}

std::optional<std::pair<char, char>> LookAlikeMismatch(std::string_view expected, std::string_view found) {
    if (expected.size() != found.size()) return std::nullopt;
    std::optional<std::pair<char, char>> first;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == found[i]) continue;
        if (!LookAlike(expected[i], found[i])) return std::nullopt;
        if (!first) first = std::pair(expected[i], found[i]);
    }
    return first;
}

std::string LookAlikeHint(std::string_view where, char expected, char found) {
    return std::string(where) + " holds " + ScriptLetter(found) + " where " + ScriptLetter(expected) +
           " belongs: the two look alike but are different symbols";
}

}  // namespace turing::check
