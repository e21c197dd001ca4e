/*
 * Records line starts while text arrives in chunks, and turns an offset into a line and column by
 * searching them.
 */
#include "programfile/EditorLines.h"

#include <algorithm>

namespace turing {

void EditorLines::feed(std::string_view bytes, std::vector<uint64_t>* lineStarts) {
    for (const char c : bytes) {
        ++fed_;
        if (c == '\n' && afterCarriageReturn_) {
            // The LF of a CR LF belongs to the line end the CR began.
            lineStart_ = fed_;
            // For "a\r\nb" the CR stored 2; the LF moves it to 3.
            if (lineStarts) lineStarts->back() = fed_;
        } else if (c == '\r' || c == '\n') {
            ++ended_;
            lineStart_ = fed_;
            if (lineStarts) lineStarts->push_back(fed_);
        }
        // Kept between calls, so a CR LF split across two chunks still ends one line.
        afterCarriageReturn_ = c == '\r';
    }
}

TextPosition PositionAt(const std::vector<uint64_t>& lineStarts, uint64_t offset) {
    // The leading 0 keeps `after - 1` valid.
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const auto line = static_cast<uint64_t>(after - lineStarts.begin());
    return {line, offset - *(after - 1) + 1};
}

}  // namespace turing
