#pragma once

#include <cstdint>
#include <vector>

#include "core/TapeBuffer.h"

namespace turing::web {

// One thing to paint on the 529 x 25 strip: the cell tile, the blank mark,
// or a character box (its light-yellow ground and the character) whose
// top-left corner is at (x, y).
enum class StripItem : int32_t { Tile = 0, BlankMark = 1, Character = 2 };

inline constexpr int kStripWidth = 529;
inline constexpr int kStripHeight = 25;

// The strip for a drawing index and a pixel shift, as the page paints it
// after clearing to white: four numbers per item (kind, x, y, byte), tiles
// first, then the marks and boxes in cell order. Items wholly off the strip
// are left out. Cells past either end of the tape read as blanks.
std::vector<int32_t> PlanStrip(const TapeBuffer& tape, int32_t index, int shift);

}  // namespace turing::web
