#include "programfile/CodePage1251Table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace turing {

namespace {

// Codes 0x80..0xBF; 0xC0..0xFF are the Cyrillic capitals and small letters in order.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

using Entry = std::pair<char32_t, unsigned char>;

// The upper half by character, for converting text back to bytes.
const std::array<Entry, 128>& ByCharacter() {
    // Built on the first call and shared afterwards; initialisation of a local static is
    // thread-safe.
    static const std::array<Entry, 128> entries = [] {
        std::array<Entry, 128> sorted;
        for (int byte = 0x80; byte < 0x100; ++byte)
            sorted[static_cast<std::size_t>(byte - 0x80)] = {CodePage1251Character(static_cast<unsigned char>(byte)),
                                                             static_cast<unsigned char>(byte)};
        // Pairs compare by character first, the order the binary search depends on.
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return entries;
}

}  // namespace

char32_t CodePage1251Character(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return static_cast<char32_t>(0x0410 + (byte - 0xC0));
    return kUpperHalf[byte - 0x80];
}

std::optional<unsigned char> CodePage1251Byte(char32_t character) {
    // Character 0 leaves here as byte 0, so the zero entry of byte 0x98 is never matched.
    if (character < 0x80) return static_cast<unsigned char>(character);
    const auto& entries = ByCharacter();
    // Byte 0 is the lowest second member, so the search cannot land past the entry for this
    // character.
    const auto found = std::lower_bound(entries.begin(), entries.end(), Entry{character, 0});
    if (found == entries.end() || found->first != character) return std::nullopt;
    return found->second;
}

}  // namespace turing
