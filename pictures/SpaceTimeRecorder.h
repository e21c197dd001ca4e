#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/StepObserver.h"
#include "pictures/Picture.h"

namespace turing::pictures {

// Records a run as a space-time grid while it goes: one row per `stepsPerRow`
// samples of the tape, the first the tape as loaded and then the tape after
// each step, one column per `cellsPerColumn` cells, both powers of two that
// double as the run grows, so the grid stays between kMaxRows and
// 2 * kMaxRows rows and within 2 * kMaxColumns columns. Each grid point holds
// the mix of the colours of all the cells and steps it stands for (the tape
// after each step), kept without any history: a step that writes a cell adds
// its change of colour, weighted by the steps left in the row, at once.
// Cells are placed by their position on the tape, which blanks put in front
// do not change.
class SpaceTimeRecorder : public StepObserver {
public:
    static constexpr std::size_t kMaxRows = 600;
    static constexpr int64_t kMaxColumns = 600;

    void onLoad(const Machine& machine) override;
    void onLeftGrowth(int64_t cells) override { prepended_ += cells; }
    void onStep(const Machine& machine, const StepRecord& step) override;
    // `count` steps in a row on the head cell at tape offset `cell`, the
    // first turning `read` into `written`: what `count` calls of onStep would
    // record, for runs that do not stop at each step (RunTicks' watcher).
    // Inline, with the rare work out of line: the fast loop calls it once per
    // table entry.
    void onSteps(int64_t cell, uint8_t read, uint8_t written, uint64_t count) {
        const int64_t position = cell - prepended_;
        const int64_t column = position >> columnShift_;
        if (column < leftmost_ || column > rightmost_) widen(position);
        head_ = position;
        if (written != read) addChange(position, read, written);
        if (samples_ - rowStart_ + count < stepsPerRow()) {
            samples_ += count;
        } else {
            fillRows(count);
        }
    }

    // A sweep: `cells` cells from tape offset `cell` on, stepping by `move`,
    // their symbols at `at`, at + move, ... (all `symbol` when given); on
    // each `calls` steps, the first leaving `write` (when given, else the
    // symbol found): what onSteps for each cell in turn would record, with
    // the work of a cell spared where it changes nothing or shares its
    // column.
    void onSweep(int64_t cell, int8_t move, const uint8_t* at, uint64_t cells, uint64_t calls,
                 std::optional<uint8_t> symbol, std::optional<uint8_t> write);

    // One pixel per grid point, the last row holding the steps of a row not
    // yet full; empty before the first step.
    Picture grid() const;
    // The head's column in each row of grid(), after the row's last step.
    std::vector<int> headColumns() const;
    uint64_t steps() const { return samples_ - loads_; }
    uint64_t stepsPerRow() const { return uint64_t{1} << rowShift_; }
    int64_t cellsPerColumn() const { return int64_t{1} << columnShift_; }
    // The memory the recording holds, roughly, for callers that keep copies.
    std::size_t bytes() const {
        std::size_t total = (current_.size() + open_.size()) * sizeof(Ink);
        for (const Row& row : rows_) total += sizeof row + row.inks.size() * sizeof(uint32_t);
        return total;
    }
    // Every symbol that stood on the tape during the run.
    const std::bitset<256>& symbols() const { return symbols_; }

private:
    // Colour as the amount taken away from white, per channel.
    struct Ink {
        int64_t r = 0, g = 0, b = 0;
        Ink& operator+=(const Ink& o) {
            r += o.r, g += o.g, b += o.b;
            return *this;
        }
        Ink operator*(int64_t k) const { return {r * k, g * k, b * k}; }
        Ink operator-(const Ink& o) const { return {r - o.r, g - o.g, b - o.b}; }
        bool none() const { return r == 0 && g == 0 && b == 0; }
    };
    struct Row {
        int64_t first = 0;           // column of inks[0]
        std::vector<uint32_t> inks;  // 0xRRGGBB amounts taken from white
        int64_t head = 0;
    };
    static Ink InkOf(char symbol);
    // The ink of every byte, worked out once: steps look theirs up.
    static const std::array<Ink, 256>& Inks();

    // Columns [first_, first_ + size) of current_ and open_ cover `column`.
    void cover(int64_t column);
    void widen(int64_t column);  // takes the column into the picture's extent
    // The change of one cell's symbol, from the current step on.
    void addChange(int64_t position, uint8_t read, uint8_t written);
    // `cells` changes of colour in a covered column, weighing `weight` steps
    // of the row being recorded in all.
    void addChanges(int64_t column, const Ink& change, int64_t cells, int64_t weight) {
        const auto index = static_cast<std::size_t>(column - first_);
        current_[index] += change * cells;
        open_[index] += change * weight;
    }
    // Counts `count` samples that change nothing, closing the rows they fill.
    void fillRows(uint64_t count);
    void closeRow();
    static Row MergedRows(const Row& upper, const Row& lower);
    void halveColumns();
    Row rowFrom(const std::vector<Ink>& sums, int64_t steps) const;

    int64_t prepended_ = 0;
    uint64_t samples_ = 0;
    uint64_t loads_ = 0;  // each load's tape is a sample of its own
    uint64_t rowStart_ = 0;
    int rowShift_ = 0;
    int columnShift_ = 0;
    int64_t first_ = 0;
    std::vector<Ink> current_;  // per column: the sum of its cells' inks now
    std::vector<Ink> open_;     // per column: the ink of the row being recorded, summed over its steps
    int64_t leftmost_ = INT64_MAX;
    int64_t rightmost_ = INT64_MIN;
    int64_t head_ = 0;
    std::vector<Row> rows_;
    std::bitset<256> symbols_;
};

}  // namespace turing::pictures
