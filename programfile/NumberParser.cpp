/*
 * Turns a run of characters into a 32-bit signed number, or into nothing when it is malformed or
 * out of range. A hexadecimal prefix is stripped and selects the hexadecimal path; every other run
 * is read as decimal, so a sign before a prefix, as in -$10, is refused.
 */
#include "programfile/NumberParser.h"

namespace turing {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t HexPrefixLength(std::string_view run) {
    if (run.starts_with('$') || run.starts_with('x') || run.starts_with('X')) return 1;
    if (run.starts_with("0x") || run.starts_with("0X")) return 2;
    return 0;
}

std::optional<int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so a long run stops here before the 64-bit value can overflow.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    // Reinterprets the bits: FFFFFFFF gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> ParseDecimal(std::string_view run) {
    const bool negative = run.starts_with('-');
    if (negative || run.starts_with('+')) run.remove_prefix(1);
    if (run.empty()) return std::nullopt;
    // The magnitude is accumulated as positive, so -2147483648 needs a limit one higher.
    const int64_t limit = negative ? 2147483648 : 2147483647;
    int64_t value = 0;
    for (const char c : run) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<int32_t> ParseNumber(std::string_view run) {
    const std::size_t prefix = HexPrefixLength(run);
    if (prefix > 0) return ParseHex(run.substr(prefix));
    return ParseDecimal(run);
}

}  // namespace turing
