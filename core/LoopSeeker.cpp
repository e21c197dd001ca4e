#include "core/LoopSeeker.h"

#include <algorithm>
#include <string_view>

namespace turing {

void LoopSeeker::start(uint64_t maxTicks, uint64_t stepsBefore, bool toLimit) {
    taken_ = 0;
    toLimit_ = toLimit;
    compareBudget_ = static_cast<int64_t>(std::min<uint64_t>(maxTicks, INT32_MAX)) * 16 + 4096;
    found_.reset();
    left_ = maxTicks;
    ticksIn_ = 0;
    steps_ = stepsBefore;
    seen_ = 0;
    nextSnapshot_ = 0;
    ended_ = false;
}

void LoopSeeker::snapshotDue(const Machine& m, int64_t at) {
    if (toLimit_) {
        // The head goes at most one cell a tick until the look ends.
        snapshot(m, at, static_cast<int64_t>(std::min<uint64_t>(left_, INT32_MAX)) + 1);
        // Halfway to the end, less the ticks a step may take beyond it (a
        // step and its move, 4), so that each snapshot leaves at most twice
        // what the next one does.
        nextSnapshot_ = ticksIn_ + std::max<uint64_t>(left_ / 2, kStepTicks) - kStepTicks;
    } else {
        // Until the next snapshot the head goes at most one cell a step.
        const uint64_t until = std::max<uint64_t>(seen_, 1);
        snapshot(m, at, static_cast<int64_t>(std::min<uint64_t>(until, INT32_MAX)) + 1);
        nextSnapshot_ = seen_ + until;
    }
}

void LoopSeeker::snapshot(const Machine& m, int64_t head, int64_t reach) {
    if (toLimit_ && taken_ > 0) {
        // The last one's stretch closes: those before it reach over it too.
        const Snapshot& closed = snapshots_[taken_ - 1];
        for (std::size_t i = 0; i < taken_; ++i) {
            snapshots_[i].lowToLast = std::min(snapshots_[i].lowToLast, closed.low);
            snapshots_[i].highToLast = std::max(snapshots_[i].highToLast, closed.high);
        }
    }
    // A short look keeps one at a time.
    if (!toLimit_) taken_ = 0;
    if (taken_ == snapshots_.size()) {
        snapshots_.emplace_back();
        states_.emplace_back();
    }
    Snapshot& s = snapshots_[taken_];
    states_[taken_] = m.CurState;
    ++taken_;
    const int64_t grown = m.Tape.grownFront();
    const std::string_view tape = m.Tape.view();
    const auto firstMark = tape.find_first_not_of(kBlank);
    s.anyMark = firstMark != std::string_view::npos;
    s.cells.clear();
    s.from = head;
    if (s.anyMark) {
        s.firstMark = static_cast<int64_t>(firstMark) - grown;
        s.lastMark = static_cast<int64_t>(tape.find_last_not_of(kBlank)) - grown;
        // The head reaches no further in this look, and the tape is blank
        // beyond its marks, so only the marks in reach need keeping.
        s.from = std::max(head - reach, s.firstMark);
        const int64_t to = std::min(head + reach, s.lastMark);
        if (s.from <= to)
            s.cells.assign(
                tape.substr(static_cast<std::size_t>(s.from + grown), static_cast<std::size_t>(to - s.from + 1)));
    }
    s.head = head;
    s.state = m.CurState;
    s.step = steps_;
    s.low = s.high = head;
    s.lowToLast = INT64_MAX;
    s.highToLast = INT64_MIN;
}

bool LoopSeeker::matchesFrom(std::size_t first, const Machine& m, int64_t head) {
    const Snapshot& last = snapshots_[taken_ - 1];
    for (std::size_t i = first; i < taken_; ++i) {
        if (states_[i] != m.CurState) continue;
        const Snapshot& s = snapshots_[i];
        if (matches(s, std::min(s.lowToLast, last.low), std::max(s.highToLast, last.high), m, head)) return true;
    }
    return false;
}

bool LoopSeeker::matches(const Snapshot& s, int64_t low, int64_t high, const Machine& m, int64_t head) {
    const int64_t shift = head - s.head;
    // Walking on, the head must find blank tape beyond the cells it read,
    // as it did from the snapshot.
    if (shift > 0 && s.anyMark && s.lastMark > high) return false;
    if (shift < 0 && s.anyMark && s.firstMark < low) return false;
    const int64_t grown = m.Tape.grownFront();
    // The head cell first: most candidates differ there.
    if (s.cell(s.head) != m.Tape.at(head + grown)) return false;
    // Each cell compared counts against the budget, so a run whose
    // candidates differ late ends its look before comparing costs too much.
    // A walk is compared from the end it comes from, where a snapshot taken
    // before it set off still holds the marks it has left behind.
    const int64_t step = shift < 0 ? -1 : 1;
    const int64_t first = shift < 0 ? high : low;
    const int64_t cells = high - low + 1;
    for (int64_t k = 0; k < cells; ++k) {
        const int64_t x = first + step * k;
        if (s.cell(x) != m.Tape.at(x + shift + grown)) {
            compareBudget_ -= k + 1;
            return false;
        }
    }
    compareBudget_ -= cells;
    found_ = Loop{s.step, steps_ - s.step, shift};
    return true;
}

}  // namespace turing
