/*
 * Works out what to paint on the strip without painting it. One pass places the tiles and a second
 * the blank marks and characters, so the later items lie over the tiles. Both take a cell's left
 * edge as 16 * k - shift.
 */
#include "web/src/StripPlan.h"

namespace turing::web {

namespace {

constexpr int kCellWidth = 16;
constexpr int kTileTop = 5;
constexpr int kBlankMarkTop = 6;  // one row below the tile
constexpr int kTextLeft = 3;
constexpr int kTextTop = 7;
constexpr int kLastTileCell = 50;
constexpr int kLastTextCell = 45;
// Wider than any character box, so a box that could reach the strip is kept.
constexpr int kWidestBox = 2 * kCellWidth;

void Add(std::vector<int32_t>& plan, StripItem item, int32_t x, int32_t y, int32_t byte) {
    plan.insert(plan.end(), {static_cast<int32_t>(item), x, y, byte});
}

}  // namespace

std::vector<int32_t> PlanStrip(const TapeBuffer& tape, int32_t index, int shift) {
    std::vector<int32_t> plan;
    const auto cellLeft = [shift](int k) { return kCellWidth * k - shift; };
    // Touching an edge is not enough: at shift 16, tile 0 spans -16 to 0 and is dropped, while
    // tile 34 starts at 528 and is kept.
    const auto reaches = [](int32_t left, int extent) { return left < kStripWidth && left + extent > 0; };
    for (int k = 0; k <= kLastTileCell; ++k) {
        if (reaches(cellLeft(k), kCellWidth)) Add(plan, StripItem::Tile, cellLeft(k), kTileTop, 0);
    }
    for (int k = 1; k <= kLastTextCell; ++k) {
        const int32_t left = cellLeft(k);
        if (!reaches(left, kWidestBox)) continue;
        // Widened to 64 bits so that adding k cannot overflow for a large index.
        const char cell = tape.at(int64_t{index} + k);
        if (cell == kBlank) {
            Add(plan, StripItem::BlankMark, left, kBlankMarkTop, 0);
        } else {
            // The cast keeps bytes from 128 up positive, so 0xC0 is stored as 192.
            Add(plan, StripItem::Character, left + kTextLeft, kTextTop, static_cast<unsigned char>(cell));
        }
    }
    return plan;
}

}  // namespace turing::web
