#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "form/StripPlan.h"

namespace {

using turing::TapeBuffer;
using turing::form::PlanStrip;
using turing::form::StripItem;
using turing::form::StripMark;

std::vector<StripMark> Marks(const TapeBuffer& tape, int32_t index, int shift) {
    const auto plan = PlanStrip(tape, index, shift);
    return {plan.begin(), plan.end()};
}

std::vector<StripMark> Of(const std::vector<StripMark>& marks, StripItem item) {
    std::vector<StripMark> kept;
    for (const StripMark& mark : marks)
        if (mark.item == item) kept.push_back(mark);
    return kept;
}

TEST(StripPlanTest, AtRestTilesComeFirstThenEachCellsMarkOrBoxInCellOrder) {
    const auto marks = Marks(TapeBuffer("xa^b"), 0, 0);
    // Cells 0..33 start on the 529-pixel strip: 34 tiles, and cells 1..33 written.
    ASSERT_EQ(marks.size(), 34u + 33u);
    for (int k = 0; k < 34; ++k) {
        const StripMark& tile = marks[static_cast<std::size_t>(k)];
        EXPECT_EQ(tile.item, StripItem::Tile);
        EXPECT_EQ(tile.x, 16 * k);
        EXPECT_EQ(tile.y, 5);
    }
    const StripMark* cells = &marks[34];
    EXPECT_EQ(cells[0].item, StripItem::Character);  // offset 1: 'a', its box 3 pixels into the cell
    EXPECT_EQ(cells[0].x, 16 + 3);
    EXPECT_EQ(cells[0].y, 7);
    EXPECT_EQ(cells[0].byte, 'a');
    EXPECT_EQ(cells[1].item, StripItem::BlankMark);  // offset 2: a blank, one row below the tile
    EXPECT_EQ(cells[1].x, 32);
    EXPECT_EQ(cells[1].y, 6);
    EXPECT_EQ(cells[2].byte, 'b');
    // Past the tape's end every cell is a blank.
    for (int k = 3; k < 33; ++k) EXPECT_EQ(cells[k].item, StripItem::BlankMark) << "cell " << k + 1;
}

TEST(StripPlanTest, CellsBeforeTheTapesStartReadAsBlanks) {
    const auto boxes = Of(Marks(TapeBuffer("\xC0z"), -3, 0), StripItem::Character);
    // Offsets -2..0 are before the tape: only offsets 0 and 1 hold characters, in cells 3 and 4.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x, 16 * 3 + 3);
    EXPECT_EQ(boxes[0].byte, 0xC0);
    EXPECT_EQ(boxes[1].x, 16 * 4 + 3);
}

// A cell is kept while its tile, or its widest box, can still reach the strip.
TEST(StripPlanTest, OnlyWhatCanReachTheStripIsPlanned) {
    const TapeBuffer tape(std::string(60, 'W'));
    const struct {
        int shift;
        int firstTileX;
        int firstBoxX;  // the box of the first cell kept
        int lastBoxX;
    } cases[] = {
        {0, 0, 19, 16 * 33 + 3},      {8, -8, 11, 16 * 33 - 5},
        {15, -15, 4, 16 * 33 - 12},   {16, 0, 3, 16 * 34 - 13},  // cell 0 has left; cell 1 sits where it was
        {47, -15, -28, 16 * 35 - 44},                            // cell 1's box may still show its right part
        {48, 0, -13, 16 * 36 - 45},                              // cell 1 is gone
        {-8, 8, 27, 16 * 32 + 11},    {-16, 16, 35, 16 * 32 + 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        const auto marks = Marks(tape, 0, c.shift);
        const auto tiles = Of(marks, StripItem::Tile);
        const auto boxes = Of(marks, StripItem::Character);
        ASSERT_FALSE(tiles.empty());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(tiles.front().x, c.firstTileX);
        EXPECT_LT(tiles.back().x, 529);
        EXPECT_GE(tiles.back().x + 16, 529);
        EXPECT_EQ(boxes.front().x, c.firstBoxX);
        EXPECT_EQ(boxes.back().x, c.lastBoxX);
    }
}

TEST(StripPlanTest, NoShiftWrapsACellBackOntoTheStrip) {
    for (const int shift : {INT_MAX, INT_MIN, INT_MAX - 100, INT_MIN + 100}) {
        EXPECT_EQ(PlanStrip(TapeBuffer("abc"), 0, shift).size(), 0u) << shift;
    }
}

}  // namespace
