#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "Machine.h"
#include "SpaceTime.h"
#include "SymbolColours.h"

namespace turing::runner {
namespace {

// Drives the recorder as the session would, and keeps the whole history the
// recorder does without: the tape after every step, by position.
struct RecordedRun {
    Machine machine;
    SpaceTimeRecorder recorder;
    int64_t prepended = 0;
    struct After {
        std::string tape;
        int64_t prepended;  // the tape's offset of position 0
    };
    std::vector<After> history;

    explicit RecordedRun(const std::string& tape) {
        machine.Tape.assign(tape);
        recorder.onLoad(machine);
    }
    // One step with the head at tape position `position`, writing `symbol`.
    void step(int64_t position, char symbol) {
        if (position + prepended < 0) {
            const int64_t cells = -(position + prepended);
            recorder.onLeftGrowth(cells);
            for (int64_t i = 0; i < cells; ++i) machine.Tape.pushFront(kBlank);
            prepended += cells;
        }
        machine.HeadPos = static_cast<int32_t>(position + prepended - 2);
        StepRecord record;
        record.read = machine.HeadCell();
        machine.Tape.set(position + prepended, symbol);
        recorder.onStep(machine, record);
        history.push_back({machine.Tape.str(), prepended});
    }
    char cell(std::size_t step, int64_t position) const {
        const After& after = history[step];
        const int64_t offset = position + after.prepended;
        return offset >= 0 && offset < static_cast<int64_t>(after.tape.size()) ? after.tape[static_cast<std::size_t>(offset)]
                                                                               : kBlank;
    }
};

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

TEST(SpaceTimeGrid, OneStepRowsShowEachSymbolInItsOwnColour) {
    RecordedRun run("^1");
    run.step(0, '0');
    run.step(1, 'a');
    run.step(2, '1');
    const Picture grid = run.recorder.grid();
    ASSERT_EQ(grid.height, 3);
    ASSERT_EQ(grid.width, 3);
    EXPECT_EQ(grid.at(0, 0), SymbolColour('0'));
    EXPECT_EQ(grid.at(1, 0), SymbolColour('1'));
    EXPECT_EQ(grid.at(2, 0), kBlankColour);
    EXPECT_EQ(grid.at(1, 1), SymbolColour('a'));
    EXPECT_EQ(grid.at(2, 2), SymbolColour('1'));
    EXPECT_EQ(run.recorder.headColumns(), (std::vector<int>{0, 1, 2}));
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
    ASSERT_EQ(grid.height, (5000 + rowSteps - 1) / rowSteps);
    ASSERT_EQ(grid.width, (highest >> std::countr_zero(static_cast<uint64_t>(cells))) - firstColumn + 1);

    int worst = 0;
    for (int y = 0; y < grid.height; ++y) {
        const int64_t begin = y * rowSteps;
        const int64_t end = std::min<int64_t>(begin + rowSteps, 5000);
        for (int x = 0; x < grid.width; ++x) {
            for (int shift = 0; shift <= 16; shift += 8) {
                int64_t sum = 0;
                for (int64_t step = begin; step < end; ++step)
                    for (int64_t c = 0; c < cells; ++c)
                        sum += Channel(SymbolColour(run.cell(static_cast<std::size_t>(step), (firstColumn + x) * cells + c)), shift);
                const double expected = static_cast<double>(sum) / static_cast<double>((end - begin) * cells);
                worst = std::max(worst, static_cast<int>(std::abs(expected - Channel(grid.at(x, y), shift)) + 0.5));
            }
        }
    }
    // Each halving of rows or columns rounds once.
    EXPECT_LE(worst, 3);
}

}  // namespace
}  // namespace turing::runner
