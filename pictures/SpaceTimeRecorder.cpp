#include "pictures/SpaceTimeRecorder.h"

#include <algorithm>
#include <bit>

#include "core/Machine.h"
#include "pictures/SymbolColours.h"

namespace turing::pictures {

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Column range [first, first + size) of `values` merged two by two.
template <typename Sum, typename Value, typename Merge>
std::vector<Sum> HalveRange(int64_t& first, const std::vector<Value>& values, Merge merge) {
    if (values.empty()) return {};
    const int64_t newFirst = first >> 1;
    const int64_t newLast = (first + static_cast<int64_t>(values.size()) - 1) >> 1;
    std::vector<Sum> halved(static_cast<std::size_t>(newLast - newFirst + 1));
    for (std::size_t i = 0; i < values.size(); ++i)
        merge(halved[static_cast<std::size_t>(((first + static_cast<int64_t>(i)) >> 1) - newFirst)], values[i]);
    first = newFirst;
    return halved;
}

// Two stored inks (0xRRGGBB) added channel by channel, then halved: the
// even mix of two grid points, an absent one being white.
struct PairSum {
    uint32_t r = 0, g = 0, b = 0;
    void add(uint32_t ink) { r += Channel(ink, 16), g += Channel(ink, 8), b += Channel(ink, 0); }
    uint32_t half() const { return (r + 1) / 2 << 16 | (g + 1) / 2 << 8 | (b + 1) / 2; }
};

std::vector<uint32_t> Halves(const std::vector<PairSum>& sums) {
    std::vector<uint32_t> inks(sums.size());
    std::transform(sums.begin(), sums.end(), inks.begin(), [](const PairSum& sum) { return sum.half(); });
    return inks;
}

}  // namespace

// Two rows as one. An empty row's `first` places nothing (it may even be
// from before a halving of the columns), so it takes no part in the extent.
SpaceTimeRecorder::Row SpaceTimeRecorder::MergedRows(const Row& upper, const Row& lower) {
    Row merged;
    merged.head = lower.head;
    int64_t first = INT64_MAX;
    int64_t end = INT64_MIN;
    for (const Row* half : {&upper, &lower}) {
        if (half->inks.empty()) continue;
        first = std::min(first, half->first);
        end = std::max(end, half->first + static_cast<int64_t>(half->inks.size()));
    }
    if (end == INT64_MIN) return merged;
    merged.first = first;
    std::vector<PairSum> sums(static_cast<std::size_t>(end - merged.first));
    for (const Row* half : {&upper, &lower})
        for (std::size_t c = 0; c < half->inks.size(); ++c)
            sums[static_cast<std::size_t>(half->first - merged.first) + c].add(half->inks[c]);
    merged.inks = Halves(sums);
    return merged;
}

SpaceTimeRecorder::Ink SpaceTimeRecorder::InkOf(char symbol) {
    const uint32_t colour = SymbolColour(symbol);
    return {255 - Channel(colour, 16), 255 - Channel(colour, 8), 255 - Channel(colour, 0)};
}

const std::array<SpaceTimeRecorder::Ink, 256>& SpaceTimeRecorder::Inks() {
    static const std::array<Ink, 256> inks = [] {
        std::array<Ink, 256> all;
        for (std::size_t byte = 0; byte < all.size(); ++byte) all[byte] = InkOf(static_cast<char>(byte));
        return all;
    }();
    return inks;
}

void SpaceTimeRecorder::cover(int64_t column) {
    if (current_.empty()) {
        first_ = column;
        current_.assign(1, Ink{});
        open_.assign(1, Ink{});
        return;
    }
    if (column < first_) {
        const auto added = static_cast<std::size_t>(first_ - column);
        current_.insert(current_.begin(), added, Ink{});
        open_.insert(open_.begin(), added, Ink{});
        first_ = column;
    }
    const int64_t last = first_ + static_cast<int64_t>(current_.size()) - 1;
    if (column > last) {
        current_.resize(current_.size() + static_cast<std::size_t>(column - last));
        open_.resize(current_.size());
    }
}

void SpaceTimeRecorder::widen(int64_t position) {
    for (;;) {
        const int64_t column = position >> columnShift_;
        const int64_t left = std::min(leftmost_, column);
        const int64_t right = std::max(rightmost_, column);
        if (right - left < 2 * kMaxColumns) {
            leftmost_ = left;
            rightmost_ = right;
            return;
        }
        halveColumns();
    }
}

void SpaceTimeRecorder::halveColumns() {
    ++columnShift_;
    auto addSum = [](Ink& to, const Ink& from) { to += from; };
    int64_t first = first_;
    current_ = HalveRange<Ink>(first, current_, addSum);
    open_ = HalveRange<Ink>(first_, open_, addSum);
    for (Row& row : rows_) {
        row.inks = Halves(HalveRange<PairSum>(row.first, row.inks, [](PairSum& to, uint32_t from) { to.add(from); }));
        row.head >>= 1;
    }
    leftmost_ >>= 1;
    rightmost_ >>= 1;
}

void SpaceTimeRecorder::onLoad(const Machine& machine) {
    prepended_ = 0;
    const int64_t left = static_cast<int64_t>(stepsPerRow() - (samples_ - rowStart_));
    for (std::size_t i = 0; i < current_.size(); ++i) {
        open_[i] += current_[i] * -left;
        current_[i] = Ink{};
    }
    const std::string_view tape = machine.Tape.view();
    const std::size_t start = tape.find_first_not_of(kBlank);
    if (start != std::string_view::npos) {
        const std::size_t end = tape.find_last_not_of(kBlank) + 1;
        widen(static_cast<int64_t>(start));
        widen(static_cast<int64_t>(end) - 1);
        for (std::size_t i = start; i < end; ++i) {
            if (tape[i] == kBlank) continue;
            const int64_t column = static_cast<int64_t>(i) >> columnShift_;
            cover(column);
            const Ink ink = InkOf(tape[i]);
            current_[static_cast<std::size_t>(column - first_)] += ink;
            open_[static_cast<std::size_t>(column - first_)] += ink * left;
            symbols_.set(static_cast<unsigned char>(tape[i]));
        }
    }
    // The tape as loaded is a sample before the first step, so a program
    // that overwrites its input at once still shows it.
    head_ = machine.HeadCellOffset();
    widen(head_);
    fillRows(1);
    ++loads_;
}

void SpaceTimeRecorder::onStep(const Machine& machine, const StepRecord& step) {
    onSteps(machine.HeadCellOffset(), static_cast<uint8_t>(step.read), static_cast<uint8_t>(machine.HeadCell()), 1);
}

void SpaceTimeRecorder::addChange(int64_t position, uint8_t read, uint8_t written) {
    const int64_t column = position >> columnShift_;
    cover(column);
    const Ink change = Inks()[written] - Inks()[read];
    addChanges(column, change, 1, static_cast<int64_t>(stepsPerRow() - (samples_ - rowStart_)));
    symbols_.set(written);
}

void SpaceTimeRecorder::onSweep(int64_t cell, int8_t move, const uint8_t* at, uint64_t cells, uint64_t calls,
                                std::optional<uint8_t> symbol, std::optional<uint8_t> write) {
    int64_t position = cell - prepended_;
    while (cells > 0) {
        // The cells whose first step falls in the row being recorded: their
        // changes all weigh in it, and the row can close only on the last.
        const uint64_t left = stepsPerRow() - (samples_ - rowStart_);
        const uint64_t chunk = std::min(cells, (left + calls - 1) / calls);
        const int64_t last = position + move * static_cast<int64_t>(chunk - 1);
        // The head moves one way, so the two ends widen as every cell would.
        widen(position);
        widen(last);
        if (write && symbol != write) {
            cover(position >> columnShift_);
            cover(last >> columnShift_);
            // Cell j of the chunk changes with `left - j * calls` steps left in the row.
            const auto weight = [&](int64_t j) { return static_cast<int64_t>(left) - j * static_cast<int64_t>(calls); };
            const Ink written = Inks()[*write];
            bool changed = false;
            if (symbol) {
                // One change for every cell: summed column by column.
                const Ink change = written - Inks()[*symbol];
                for (int64_t j = 0; j < static_cast<int64_t>(chunk);) {
                    const int64_t p = position + move * j;
                    const int64_t column = p >> columnShift_;
                    const int64_t inColumn =
                        move > 0 ? ((column + 1) << columnShift_) - p : p - (column << columnShift_) + 1;
                    const int64_t n = std::min(inColumn, static_cast<int64_t>(chunk) - j);
                    addChanges(column, change, n, (weight(j) + weight(j + n - 1)) * n / 2);
                    j += n;
                }
                changed = true;
            } else {
                for (int64_t j = 0; j < static_cast<int64_t>(chunk); ++j) {
                    const uint8_t read = at[move * j];
                    if (read == *write) continue;
                    addChanges((position + move * j) >> columnShift_, written - Inks()[read], 1, weight(j));
                    changed = true;
                }
            }
            if (changed) symbols_.set(*write);
        }
        head_ = last;
        const uint64_t count = chunk * calls;
        if (samples_ - rowStart_ + count < stepsPerRow()) {
            samples_ += count;
        } else {
            fillRows(count);
        }
        position = last + move;
        at += move * static_cast<int64_t>(chunk);
        cells -= chunk;
    }
}

void SpaceTimeRecorder::fillRows(uint64_t count) {
    while (count > 0) {
        const uint64_t taken = std::min(count, stepsPerRow() - (samples_ - rowStart_));
        samples_ += taken;
        count -= taken;
        if (samples_ - rowStart_ == stepsPerRow()) closeRow();
    }
}

SpaceTimeRecorder::Row SpaceTimeRecorder::rowFrom(const std::vector<Ink>& sums, int64_t steps) const {
    const int64_t divisor = steps * cellsPerColumn();
    // Whole rows divide by a power of two: a shift, which gives the same
    // result once clamped (it differs from the division only below zero),
    // spares a division per channel of each row closed.
    const bool whole = std::has_single_bit(static_cast<uint64_t>(divisor));
    const int shift = std::countr_zero(static_cast<uint64_t>(divisor));
    auto channel = [divisor, whole, shift](int64_t sum) {
        const int64_t mean = whole ? (sum + divisor / 2) >> shift : (sum + divisor / 2) / divisor;
        return static_cast<uint32_t>(std::clamp<int64_t>(mean, 0, 255));
    };
    Row row;
    std::size_t begin = 0;
    std::size_t end = sums.size();
    while (begin < end && sums[begin].none()) ++begin;
    while (end > begin && sums[end - 1].none()) --end;
    row.first = first_ + static_cast<int64_t>(begin);
    row.inks.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        row.inks.push_back(channel(sums[i].r) << 16 | channel(sums[i].g) << 8 | channel(sums[i].b));
    row.head = head_ >> columnShift_;
    return row;
}

void SpaceTimeRecorder::closeRow() {
    rows_.push_back(rowFrom(open_, static_cast<int64_t>(stepsPerRow())));
    if (rows_.size() >= 2 * kMaxRows) {
        for (std::size_t i = 0; i < kMaxRows; ++i) rows_[i] = MergedRows(rows_[2 * i], rows_[2 * i + 1]);
        rows_.resize(kMaxRows);
        ++rowShift_;
    }
    rowStart_ = samples_;
    const auto steps = static_cast<int64_t>(stepsPerRow());
    for (std::size_t i = 0; i < current_.size(); ++i) open_[i] = current_[i] * steps;
}

Picture SpaceTimeRecorder::grid() const {
    if (steps() == 0) return {};
    std::vector<const Row*> rows;
    for (const Row& row : rows_) rows.push_back(&row);
    Row partial;
    if (const auto done = static_cast<int64_t>(samples_ - rowStart_); done > 0) {
        const auto left = static_cast<int64_t>(stepsPerRow()) - done;
        std::vector<Ink> sums(open_.size());
        for (std::size_t i = 0; i < open_.size(); ++i) sums[i] = open_[i] - current_[i] * left;
        partial = rowFrom(sums, done);
        rows.push_back(&partial);
    }
    Picture picture(static_cast<int>(rightmost_ - leftmost_ + 1), static_cast<int>(rows.size()), kBlankColour);
    for (int y = 0; y < picture.height; ++y) {
        const Row& row = *rows[static_cast<std::size_t>(y)];
        for (std::size_t i = 0; i < row.inks.size(); ++i)
            picture.at(static_cast<int>(row.first - leftmost_) + static_cast<int>(i), y) = kBlankColour - row.inks[i];
    }
    return picture;
}

std::vector<int> SpaceTimeRecorder::headColumns() const {
    std::vector<int> heads;
    for (const Row& row : rows_) heads.push_back(static_cast<int>(row.head - leftmost_));
    if (samples_ > rowStart_) heads.push_back(static_cast<int>((head_ >> columnShift_) - leftmost_));
    return heads;
}

}  // namespace turing::pictures
