#include "core/LoopSeeker.h"

#include <algorithm>

namespace turing {

void LoopSeeker::snapshot(const Machine& m, int64_t head, uint64_t steps, int64_t reach) {
    const int64_t grown = m.Tape.grownFront();
    const std::string_view tape = m.Tape.view();
    // The head goes no further than one cell a step, so the cells it can
    // reach in this stretch are all that need keeping.
    from_ = head - reach;
    const int64_t to = head + reach;
    cells_.clear();
    const int64_t first = std::max<int64_t>(from_ + grown, 0);
    const int64_t last = std::min<int64_t>(to + grown, static_cast<int64_t>(tape.size()) - 1);
    cells_.assign(static_cast<std::size_t>(std::max<int64_t>(first - from_ - grown, 0)), kBlank);
    if (first <= last)
        cells_.append(tape.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    const auto firstMark = tape.find_first_not_of(kBlank);
    anyMark_ = firstMark != std::string_view::npos;
    if (anyMark_) {
        firstMark_ = static_cast<int64_t>(firstMark) - grown;
        lastMark_ = static_cast<int64_t>(tape.find_last_not_of(kBlank)) - grown;
    }
    head_ = head;
    state_ = m.CurState;
    step_ = steps;
    low_ = high_ = head;
}

bool LoopSeeker::matches(const Machine& m, int64_t head, uint64_t steps) {
    if (m.CurState != state_) return false;
    const int64_t shift = head - head_;
    // Walking on, the head must find blank tape beyond the cells it read,
    // as it did from the snapshot.
    if (shift > 0 && anyMark_ && lastMark_ > high_) return false;
    if (shift < 0 && anyMark_ && firstMark_ < low_) return false;
    const int64_t grown = m.Tape.grownFront();
    auto snapshotCell = [&](int64_t x) {
        const int64_t i = x - from_;
        return i < static_cast<int64_t>(cells_.size()) ? cells_[static_cast<std::size_t>(i)] : kBlank;
    };
    // The head cell first: most candidates differ there.
    if (snapshotCell(head_) != m.Tape.at(head + grown)) return false;
    compareBudget_ -= high_ - low_ + 1;
    for (int64_t x = low_; x <= high_; ++x)
        if (snapshotCell(x) != m.Tape.at(x + shift + grown)) return false;
    found_ = Loop{step_, steps - step_, shift};
    return true;
}

}  // namespace turing
