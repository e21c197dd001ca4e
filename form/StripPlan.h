#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/TapeBuffer.h"

namespace turing::form {

// The tape strip's geometry in layout pixels: a 529 x 25 strip of 16-pixel
// cells; a character box's top-left corner sits kBoxLeft right of its cell
// and kBoxTop down the strip.
inline constexpr int kStripWidth = 529;
inline constexpr int kStripHeight = 25;
inline constexpr int kCellWidth = 16;
inline constexpr int kTileTop = 5;
inline constexpr int kBlankMarkTop = 6;  // one row below the tile
inline constexpr int kBoxLeft = 3;
inline constexpr int kBoxTop = 7;
// No character box reaches further right of its cell's left, at any scale:
// a cell further left than this is off the strip.
inline constexpr int kBoxReach = 2 * kCellWidth;

// What is painted: the cell tile, the blank mark, or a character box (its
// light-yellow ground and the character `byte`), top-left corner at (x, y).
enum class StripItem : int32_t { Tile = 0, BlankMark = 1, Character = 2 };

struct StripMark {
    StripItem item;
    int32_t x;
    int32_t y;
    unsigned char byte;
};

// The strip for a drawing index and a pixel shift, in painting order over a
// white strip: the tiles, then the marks and boxes in cell order. Display
// cells 1..45 show tape offsets index+1..index+45, every cell `shift` pixels
// left of its resting place; cells past either end of the tape read as
// blanks. Items that cannot reach the strip at any scale are left out.
class StripPlan {
public:
    static constexpr std::size_t kMostMarks = 51 + 45;  // cells 0..50 tiled, 1..45 written

    const StripMark* begin() const { return marks_.data(); }
    const StripMark* end() const { return marks_.data() + size_; }
    std::size_t size() const { return size_; }
    void add(const StripMark& mark) { marks_[size_++] = mark; }

private:
    std::array<StripMark, kMostMarks> marks_;  // only the first size_ are set
    std::size_t size_ = 0;
};

StripPlan PlanStrip(const TapeBuffer& tape, int32_t index, int shift);

}  // namespace turing::form
