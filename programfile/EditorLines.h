#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace turing {

// A place in a text: 1-based line and column, the column in bytes.
struct TextPosition {
    uint64_t line = 1;
    uint64_t column = 1;
};

// Counts lines as an ordinary editor shows them, so a reported line is the
// one a student finds: CR LF, CR alone and LF alone each end a line. (The
// loader itself takes a lone LF for an ordinary character.)
class EditorLines {
public:
    // Takes the next bytes of the text, in order; with `lineStarts` (which
    // holds 0, the first line's start, before the first feed), appends the
    // offset of every line that begins within them.
    void feed(std::string_view bytes, std::vector<uint64_t>* lineStarts = nullptr);

    // The position of the next byte to be fed.
    TextPosition next() const { return {ended_ + 1, fed_ - lineStart_ + 1}; }

private:
    uint64_t fed_ = 0;
    uint64_t ended_ = 0;
    uint64_t lineStart_ = 0;
    bool afterCarriageReturn_ = false;
};

// The position of `offset` in a text whose line starts are `lineStarts`
// (ascending, beginning with 0).
TextPosition PositionAt(const std::vector<uint64_t>& lineStarts, uint64_t offset);

}  // namespace turing
