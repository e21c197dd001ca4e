#include "core/LoopStart.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string_view>
#include <utility>

namespace turing {
namespace {

int64_t HeadOf(const Machine& m) { return m.HeadCellOffset() - m.Tape.grownFront(); }

char CellOf(const Machine& m, int64_t x) { return m.Tape.at(x + m.Tape.grownFront()); }

// Plays the rest of a move, three ticks at most: a phase outside the move's
// table never ends. False when the move is still playing after them.
bool EndMove(Machine& m) {
    for (int phase = 0; phase < 3 && m.Moving; ++phase) m.Tick();
    return !m.Moving;
}

// Plays one step and the move it requests; false when there is none to play.
bool StepOnce(Machine& m) {
    if (m.Idle() || m.Moving || m.Stuck()) return false;
    m.Tick();
    return EndMove(m);
}

bool SameStateShifted(const Machine& earlier, const Machine& later, int64_t shift) {
    return earlier.CurState == later.CurState && HeadOf(later) == HeadOf(earlier) + shift;
}

// Whether a walk `shift` cells on from `earlier`, having read the cells
// [low, high], finds only blank tape ahead, as the seeker's match requires.
bool BlankAhead(const Machine& earlier, int64_t shift, int64_t low, int64_t high) {
    if (shift == 0) return true;
    const std::string_view tape = earlier.Tape.view();
    const int64_t grown = earlier.Tape.grownFront();
    if (shift > 0) {
        const auto last = tape.find_last_not_of(kBlank);
        return last == std::string_view::npos || static_cast<int64_t>(last) - grown <= high;
    }
    const auto first = tape.find_first_not_of(kBlank);
    return first == std::string_view::npos || static_cast<int64_t>(first) - grown >= low;
}

// Whether the run from `m` matches itself `period` steps on, `shift` cells on.
bool RepeatsAfter(const Machine& m, uint64_t period, int64_t shift) {
    Machine later = m;
    int64_t low = HeadOf(m);
    int64_t high = low;
    for (uint64_t i = 0; i < period; ++i) {
        low = std::min(low, HeadOf(later));
        high = std::max(high, HeadOf(later));
        if (!StepOnce(later)) return false;
    }
    if (!SameStateShifted(m, later, shift) || !BlankAhead(m, shift, low, high)) return false;
    for (int64_t x = low; x <= high; ++x)
        if (CellOf(m, x) != CellOf(later, x + shift)) return false;
    return true;
}

// The least of the periods that divide the loop's and repeat from its start.
Loop LeastPeriod(const Machine& atStart, const Loop& loop) {
    for (uint64_t p = 1; p < loop.period; ++p) {
        if (loop.period % p != 0) continue;
        const auto times = static_cast<int64_t>(loop.period / p);
        if (loop.shift % times != 0) continue;
        if (RepeatsAfter(atStart, p, loop.shift / times)) return Loop{loop.fromStep, p, loop.shift / times};
    }
    return loop;
}

// The head's lowest and highest positions over the last `length` steps.
class HeadWindow {
public:
    explicit HeadWindow(uint64_t length) : length_(length) {}

    void push(int64_t head) {
        while (!lows_.empty() && lows_.back().second >= head) lows_.pop_back();
        while (!highs_.empty() && highs_.back().second <= head) highs_.pop_back();
        lows_.emplace_back(next_, head);
        highs_.emplace_back(next_, head);
        ++next_;
        if (next_ > length_) {
            const uint64_t oldest = next_ - length_;
            if (lows_.front().first < oldest) lows_.pop_front();
            if (highs_.front().first < oldest) highs_.pop_front();
        }
    }
    int64_t low() const { return lows_.front().second; }
    int64_t high() const { return highs_.front().second; }

private:
    uint64_t length_;
    uint64_t next_ = 0;
    std::deque<std::pair<uint64_t, int64_t>> lows_;
    std::deque<std::pair<uint64_t, int64_t>> highs_;
};

}  // namespace

Loop FirstStepOfLoop(const Machine& origin, uint64_t originSteps, const Loop& found) {
    if (found.period == 0 || found.fromStep < originSteps) return found;
    Machine behind = origin;
    behind.View = nullptr;
    behind.AppliedRules = nullptr;
    if (!EndMove(behind)) return found;
    Machine ahead = behind;
    HeadWindow window(found.period);
    for (uint64_t i = 0; i < found.period; ++i) {
        window.push(HeadOf(ahead));
        if (!StepOnce(ahead)) return found;
    }
    const int64_t shift = found.shift;
    // The cells x where behind's x and ahead's x + shift differ, kept up to
    // date by the one cell each step can write.
    std::set<int64_t> differing;
    auto recheck = [&](int64_t x) {
        if (CellOf(behind, x) != CellOf(ahead, x + shift)) differing.insert(x);
        else differing.erase(x);
    };
    const int64_t from = std::min(-behind.Tape.grownFront(), -ahead.Tape.grownFront() - shift);
    const int64_t to = std::max(static_cast<int64_t>(behind.Tape.size()) - behind.Tape.grownFront(),
                                static_cast<int64_t>(ahead.Tape.size()) - ahead.Tape.grownFront() - shift);
    for (int64_t x = from; x < to; ++x) recheck(x);
    for (uint64_t s = originSteps; s <= found.fromStep; ++s) {
        if (SameStateShifted(behind, ahead, shift)) {
            const auto next = differing.lower_bound(window.low());
            if ((next == differing.end() || *next > window.high()) &&
                BlankAhead(behind, shift, window.low(), window.high()))
                return LeastPeriod(behind, Loop{s, found.period, shift});
        }
        const int64_t wrote = HeadOf(behind);
        const int64_t wroteAhead = HeadOf(ahead);
        window.push(wroteAhead);
        if (!StepOnce(behind) || !StepOnce(ahead)) return found;
        recheck(wrote);
        recheck(wroteAhead - shift);
    }
    return found;
}

}  // namespace turing
