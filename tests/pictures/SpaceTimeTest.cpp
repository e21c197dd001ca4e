#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "pictures/SpaceTimePicture.h"
#include "pictures/SymbolColours.h"
#include "tests/pictures/RecordedRun.h"

namespace turing::pictures {
namespace {

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// Row 0 is the tape as loaded: a first step that writes over the input
// must not hide it.
TEST(SpaceTimeGrid, OneStepRowsShowTheInputThenEachStep) {
    RecordedRun run("0^1");
    run.step(0, '1');
    run.step(1, 'a');
    run.step(2, '0');
    const Picture grid = run.recorder.grid();
    EXPECT_EQ(run.recorder.steps(), 3u);
    ASSERT_EQ(grid.height, 4);
    ASSERT_EQ(grid.width, 3);
    const std::vector<std::vector<char>> rows = {{'0', '^', '1'}, {'1', '^', '1'}, {'1', 'a', '1'}, {'1', 'a', '0'}};
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            EXPECT_EQ(grid.at(x, y), SymbolColour(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]))
                << x << ", " << y;
    EXPECT_EQ(run.recorder.headColumns(), (std::vector<int>{0, 0, 1, 2}));
}

// A long, wide random walk: rows stand for many steps and columns for many
// cells, and every grid point must be the mix of all of them, as computed
// here from the full history.
TEST(SpaceTimeGrid, EachPointMixesAllTheCellsAndStepsItStandsFor) {
    RecordedRun run("1a0^^1");
    std::mt19937 random(12);
    const char symbols[] = {'^', '1', '0', 'a'};
    int64_t head = 0;
    int64_t lowest = 0;
    int64_t highest = 5;
    for (int i = 0; i < 5000; ++i) {
        head += std::uniform_int_distribution<int>(0, 9)(random) < 5 ? 1 : -1;
        if (i % 700 == 0) head += i % 1400 == 0 ? 900 : -1300;  // leaps widen the tape past the columns' limit
        lowest = std::min(lowest, head);
        highest = std::max(highest, head);
        run.step(head, symbols[std::uniform_int_distribution<int>(0, 3)(random)]);
    }
    const SpaceTimeRecorder& recorder = run.recorder;
    const auto rowSteps = static_cast<int64_t>(recorder.stepsPerRow());
    const int64_t cells = recorder.cellsPerColumn();
    ASSERT_GT(rowSteps, 1);
    ASSERT_GT(cells, 1);
    const Picture grid = recorder.grid();
    const int64_t firstColumn = lowest >> std::countr_zero(static_cast<uint64_t>(cells));
    const int64_t samples = 5001;  // the tape as loaded, then after each step
    ASSERT_EQ(grid.height, (samples + rowSteps - 1) / rowSteps);
    ASSERT_EQ(grid.width, (highest >> std::countr_zero(static_cast<uint64_t>(cells))) - firstColumn + 1);

    int worst = 0;
    for (int y = 0; y < grid.height; ++y) {
        const int64_t begin = y * rowSteps;
        const int64_t end = std::min<int64_t>(begin + rowSteps, samples);
        for (int x = 0; x < grid.width; ++x) {
            for (int shift = 0; shift <= 16; shift += 8) {
                int64_t sum = 0;
                for (int64_t sample = begin; sample < end; ++sample)
                    for (int64_t c = 0; c < cells; ++c)
                        sum += Channel(
                            SymbolColour(run.cell(static_cast<std::size_t>(sample), (firstColumn + x) * cells + c)),
                            shift);
                const double expected = static_cast<double>(sum) / static_cast<double>((end - begin) * cells);
                worst =
                    std::max(worst, static_cast<int>(std::lround(std::abs(expected - Channel(grid.at(x, y), shift)))));
            }
        }
    }
    // Each halving of rows or columns rounds once.
    EXPECT_LE(worst, 3);
}

// Merging rows once there are too many: the tape as loaded, all blank, is
// an empty row, whose place must not stretch the merged row outside the
// cells the run covered (here they start at position 2).
TEST(SpaceTimeGrid, MergedRowsStayWithinTheCoveredCells) {
    RecordedRun run("^^^", 2);
    const auto steps = static_cast<int64_t>(2 * SpaceTimeRecorder::kMaxRows);
    for (int64_t i = 0; i < steps; ++i) run.step(2 + i % 2, '1');
    ASSERT_EQ(run.recorder.stepsPerRow(), 2u);
    const Picture grid = run.recorder.grid();
    ASSERT_EQ(grid.width, 2);
    // The first row mixes the blank load with the first step's '1' at position 2.
    for (int shift = 0; shift <= 16; shift += 8)
        EXPECT_EQ(Channel(grid.at(0, 0), shift), 255 - (255 - Channel(SymbolColour('1'), shift) + 1) / 2) << shift;
    EXPECT_EQ(grid.at(1, 0), kBlankColour);
    EXPECT_EQ(grid.at(0, 1), SymbolColour('1'));
}

TEST(SymbolColours, FollowAFixedRuleOfTheSymbol) {
    auto luma = [](uint32_t c) { return (299 * Channel(c, 16) + 587 * Channel(c, 8) + 114 * Channel(c, 0)) / 1000; };
    EXPECT_EQ(SymbolColour('^'), kBlankColour);
    EXPECT_LT(luma(SymbolColour('1')), 60u);
    EXPECT_GT(luma(SymbolColour('0')), 170u);
    EXPECT_NE(SymbolColour('0'), kBlankColour);

    std::vector<uint32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const auto symbol = static_cast<char>(byte);
        if (symbol == '^') continue;
        const uint32_t colour = SymbolColour(symbol);
        EXPECT_NE(colour, kBlankColour) << byte;
        // Nothing on the tape may pass for the head's red.
        EXPECT_FALSE(Channel(colour, 16) > 2 * Channel(colour, 8) && Channel(colour, 16) > 2 * Channel(colour, 0))
            << byte;
        if (byte > 0x20 && byte < 0x7F) seen.push_back(colour);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "two printable symbols share a colour";
}

// Colours belong to symbols, not to their order of appearance in a program.
TEST(SymbolColours, ASymbolLooksTheSameWhateverElseIsOnTheTape) {
    RecordedRun plain("a");
    plain.step(0, 'a');
    RecordedRun busy("XcbY");
    busy.step(4, 'a');
    EXPECT_EQ(plain.recorder.grid().at(0, 1), SymbolColour('a'));
    EXPECT_EQ(busy.recorder.grid().at(4, 1), SymbolColour('a'));
}

bool Red(uint32_t colour) {
    return Channel(colour, 16) > Channel(colour, 8) + 60 && Channel(colour, 8) == Channel(colour, 0);
}

// The top-left red pixel of the picture: the head mark of the grid's first row
// (the legend's sample of it lies further right).
std::pair<int, int> FirstHeadPixel(const Picture& picture) {
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (Red(picture.at(x, y))) return {x, y};
    return {-1, -1};
}

TEST(SpaceTimePicture, OutlinedHeadLeavesItsSymbolVisible) {
    RecordedRun run("a1b", 1);
    run.step(1, '1');  // the head stands on 1 and keeps it
    const Picture picture = DrawSpaceTime(run.recorder, 1);
    const auto [x, y] = FirstHeadPixel(picture);
    ASSERT_GE(x, 0);
    // Three cells, two rows: cells are 16 by 8 pixels; the outline is 2 thick.
    EXPECT_EQ(picture.at(x + 8, y + 4), SymbolColour('1'));
    EXPECT_EQ(picture.at(x + 15, y + 7), kHeadColour);
    EXPECT_EQ(picture.at(x + 16, y + 4), SymbolColour('b'));
    EXPECT_EQ(picture.at(x - 1, y + 4), SymbolColour('a'));
}

TEST(SpaceTimePicture, TintedHeadStillShowsWhatItStandsOn) {
    // 300 cells leave too few pixels per cell for an outline.
    auto headPixel = [](char under) {
        std::string tape(300, '1');
        tape[150] = under;
        RecordedRun run(tape, 150);
        run.step(150, under);
        const Picture picture = DrawSpaceTime(run.recorder, 1);
        const auto [x, y] = FirstHeadPixel(picture);
        return x < 0 ? 0u : picture.at(x, y);
    };
    const uint32_t onOne = headPixel('1');
    const uint32_t onBlank = headPixel('^');
    EXPECT_TRUE(Red(onOne));
    EXPECT_TRUE(Red(onBlank));
    EXPECT_NE(onOne, kHeadColour);
    EXPECT_NE(onBlank, kHeadColour);
    EXPECT_LT(Channel(onOne, 16) + Channel(onOne, 8), Channel(onBlank, 16) + Channel(onBlank, 8));
}

}  // namespace
}  // namespace turing::pictures
