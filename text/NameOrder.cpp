#include "text/NameOrder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/Utf8Letters.h"

namespace turing::text {

namespace {

// A character's lower case, for the scripts students' names are written in.
char32_t Folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Sort keys, twice the folded code point so that ё (U+0451) can stand just
// after е; a byte outside UTF-8 after every character.
std::vector<uint64_t> Keys(std::string_view name) {
    std::vector<uint64_t> keys;
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const std::size_t length = byte < 0x80 ? 1 : Utf8SequenceLength(name.substr(i));
        if (length == 0) {
            keys.push_back(uint64_t{0x110000} * 2 + byte);
            ++i;
            continue;
        }
        const char32_t c = Folded(Utf8CodePoint(name.substr(i, length)));
        keys.push_back(c == 0x451 ? uint64_t{0x435} * 2 + 1 : uint64_t{c} * 2);
        i += length;
    }
    return keys;
}

}  // namespace

bool NameBefore(std::string_view a, std::string_view b) {
    const std::vector<uint64_t> keysA = Keys(a), keysB = Keys(b);
    if (keysA != keysB) return std::lexicographical_compare(keysA.begin(), keysA.end(), keysB.begin(), keysB.end());
    return a < b;
}

}  // namespace turing::text
