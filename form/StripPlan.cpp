/*
 * Builds the list of items to paint for one strip: a pass over the tile cells, then a pass over
 * the written cells that reads the tape.
 */
#include "form/StripPlan.h"

namespace turing::form {

namespace {

// These two limits fill StripPlan's array exactly (51 tiles and 45 texts), and add() has no bounds
// check, so raise kMostMarks along with them.
constexpr int kLastTileCell = 50;
constexpr int kLastTextCell = 45;

}  // namespace

StripPlan PlanStrip(const TapeBuffer& tape, int32_t index, int shift) {
    StripPlan plan;
    // In 64-bit arithmetic, so no shift can wrap a cell back onto the strip.
    const auto cellLeft = [shift](int k) { return int64_t{kCellWidth} * k - shift; };
    // Touching an edge is not reaching: at shift 16, cell 0 has left -16, and -16 + 16 is not
    // above 0.
    const auto reaches = [](int64_t left, int extent) { return left < kStripWidth && left + extent > 0; };
    for (int k = 0; k <= kLastTileCell; ++k) {
        const int64_t left = cellLeft(k);
        if (reaches(left, kCellWidth)) plan.add({StripItem::Tile, static_cast<int32_t>(left), kTileTop, 0});
    }
    for (int k = 1; k <= kLastTextCell; ++k) {
        const int64_t left = cellLeft(k);
        if (!reaches(left, kBoxReach)) continue;
        const char cell = tape.at(int64_t{index} + k);
        if (cell == kBlank) {
            plan.add({StripItem::BlankMark, static_cast<int32_t>(left), kBlankMarkTop, 0});
        } else {
            plan.add({StripItem::Character, static_cast<int32_t>(left + kBoxLeft), kBoxTop,
                      static_cast<unsigned char>(cell)});
        }
    }
    return plan;
}

}  // namespace turing::form
