/*
 * Measures, decodes and finds multi-byte UTF-8 sequences. Utf8SequenceLength checks the bytes
 * against kLeads, and FirstUtf8Letter scans with it. Utf8CodePoint checks nothing, so its input
 * must have been measured first.
 */
#include "text/Utf8Letters.h"

namespace turing::text {

namespace {

// Well-formed lead bytes, the length of their sequence and the range of its
// second byte (which rules out overlong forms and surrogates).
struct Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char low, high;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

}  // namespace

// Reads byte 0 at once, so `bytes` must not be empty.
std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (const Lead& lead : kLeads) {
        if (byte(0) < lead.first || byte(0) > lead.last) continue;
        // The size is tested first, so a sequence cut off at the end is never read past it.
        if (bytes.size() < lead.length || byte(1) < lead.low || byte(1) > lead.high) return 0;
        for (std::size_t i = 2; i < lead.length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
        return lead.length;
    }
    return 0;
}

char32_t Utf8CodePoint(std::string_view sequence) {
    // Indexed by the sequence's length, 1 to 4; entry 0 is a filler.
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return point;
}

std::optional<std::string_view> FirstUtf8Letter(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // No lead byte lies below 0xC2, so ASCII and continuation bytes skip the table search.
        if (static_cast<unsigned char>(bytes[i]) < 0xC2) continue;
        const std::size_t length = Utf8SequenceLength(bytes.substr(i));
        if (length > 0) return bytes.substr(i, length);
    }
    return std::nullopt;
}

}  // namespace turing::text
