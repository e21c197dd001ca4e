#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Machine.h"

namespace turing {

// A run that goes on for ever: after `fromStep` steps, and every `period`
// steps from there, the machine is about to step in the same state with the
// same tape around its head, `shift` cells further on (0: the configuration
// repeats exactly; otherwise the head walks over blank tape, which it finds
// again and again as it was).
//
// A loop proven otherwise has its kind; fromStep is then the step the proof
// starts from, and period and shift are 0.
enum class LoopKind : uint8_t {
    Seen,       // the run was seen to repeat (shift 0) or to walk on (shift not 0)
    Bouncer,    // sweeps between two walls that grow by `growth` each pass
    ClosedSet,  // stays in a closed set of `window`-cell windows
};
struct Loop {
    uint64_t fromStep = 0;
    uint64_t period = 0;
    int64_t shift = 0;
    LoopKind kind = LoopKind::Seen;
    std::string growth{};
    int window = 0;
};

// Watches a stretch of a run tick by tick for a loop, comparing each step's
// configuration with snapshots taken along the way. A match is proven: the
// steps from the snapshot on read and wrote only the cells compared, so the
// machine will do the same again, shifted, for ever; a halting machine is
// never matched.
//
// Two ways of taking snapshots:
// - begin(): at doubling intervals, one kept at a time, for a short look
//   that finds periods up to about a third of its length;
// - beginToLimit(): at the look's start, then halfway through what is left,
//   and so on, all kept to the end. A loop that begins within the look and
//   whose start plus two periods lies within it is found: some snapshot lies
//   at least one period and at most two before the end, after the start.
//
// Positions are counted from where the tape's first cell was when the run
// began (TapeBuffer::grownFront), so growth at the left does not move them.
class LoopSeeker {
public:
    // The most ticks from one step's start to the next: the step and the
    // three phases of its move.
    static constexpr uint64_t kStepTicks = 4;

    // Begins a look over up to `maxTicks` ticks; `stepsBefore` counts the
    // run's steps so far.
    void begin(uint64_t maxTicks, uint64_t stepsBefore) { start(maxTicks, stepsBefore, false); }
    // Begins a look over the `maxTicks` ticks that end a run. A loop whose
    // start plus two periods lies within them is found when its period is
    // at most `maxTicks` - kStepTicks ticks (the look may begin in a move).
    void beginToLimit(uint64_t maxTicks, uint64_t stepsBefore) { start(maxTicks, stepsBefore, true); }
    // Goes on with the look for up to `budget` ticks, each by `tick()`, which
    // must play exactly one Tick. A look split so ends as the whole one would.
    // It ends early when the machine is idle or stuck, when a loop is found,
    // or when comparing has cost more than the stretch is worth (ended()).
    // Returns the ticks played.
    template <typename Tick>
    uint64_t goOn(Machine& m, uint64_t budget, Tick tick) {
        uint64_t done = 0;
        while (!ended_) {
            if (left_ == 0) {
                // A loop that closes just as the look ends is found too.
                ended_ = true;
                if (!m.Moving && !m.Idle() && !m.Stuck()) matchesAny(m, head(m));
                break;
            }
            if (done == budget || (!m.Moving && atStep(m))) break;
            tick();
            --left_;
            ++ticksIn_;
            ++done;
        }
        return done;
    }
    // Plays a whole look of up to `maxTicks` ticks at once.
    template <typename Tick>
    uint64_t play(Machine& m, uint64_t maxTicks, uint64_t stepsBefore, Tick tick) {
        begin(maxTicks, stepsBefore);
        return goOn(m, maxTicks, tick);
    }

    bool ended() const { return ended_; }
    const std::optional<Loop>& found() const { return found_; }

private:
    // A configuration to compare later steps with: the tape's marks within
    // the head's reach from `from` on (blank elsewhere), the head, state and
    // step, and the head's extremes at the steps since.
    struct Snapshot {
        std::string cells;
        int64_t from = 0;
        int64_t head = 0;
        int32_t state = 0;
        uint64_t step = 0;
        // The first and last non-blank positions of the whole tape then.
        int64_t firstMark = 0;
        int64_t lastMark = 0;
        bool anyMark = false;
        // The head's extremes from this snapshot to the next one (to now for
        // the last), and from it to the last one, for those before it.
        int64_t low = 0;
        int64_t high = 0;
        int64_t lowToLast = 0;
        int64_t highToLast = 0;
        char cell(int64_t x) const {
            const int64_t i = x - from;
            return i >= 0 && i < static_cast<int64_t>(cells.size()) ? cells[static_cast<std::size_t>(i)] : kBlank;
        }
    };

    static int64_t head(const Machine& m) { return m.HeadCellOffset() - m.Tape.grownFront(); }
    void start(uint64_t maxTicks, uint64_t stepsBefore, bool toLimit);
    // Handles the machine, no move playing, before a tick the look plays:
    // compares and snapshots at the start of a step. True when the look
    // ends there.
    // Inline, as it runs at every step of a look.
    bool atStep(Machine& m) {
        if (!m.Running) {
            ended_ = true;
            return true;
        }
        const int64_t at = head(m);
        if (m.Stuck() || matchesAny(m, at)) {
            ended_ = true;
            return true;
        }
        if (toLimit_ ? ticksIn_ >= nextSnapshot_ : seen_ == nextSnapshot_) snapshotDue(m, at);
        Snapshot& last = snapshots_[taken_ - 1];
        last.low = std::min(last.low, at);
        last.high = std::max(last.high, at);
        ++steps_;
        ++seen_;
        if (compareBudget_ <= 0) {
            ended_ = true;
            return true;
        }
        return false;
    }
    void snapshotDue(const Machine& m, int64_t at);
    void snapshot(const Machine& m, int64_t head, int64_t reach);
    // Whether the machine, about to take step `steps_` + 1, is where one of
    // the snapshots was, shifted; records the loop when it is. Only
    // snapshots in the machine's state are compared.
    bool matchesAny(const Machine& m, int64_t head) {
        for (std::size_t i = 0; i < taken_; ++i)
            if (states_[i] == m.CurState) return matchesFrom(i, m, head);
        return false;
    }
    bool matchesFrom(std::size_t first, const Machine& m, int64_t head);
    bool matches(const Snapshot& s, int64_t low, int64_t high, const Machine& m, int64_t head);

    // The snapshots taken, the first `taken_` of these, kept with their
    // storage from look to look.
    std::vector<Snapshot> snapshots_;
    std::vector<int32_t> states_;  // each snapshot's state, scanned at every step
    std::size_t taken_ = 0;
    bool toLimit_ = false;
    int64_t compareBudget_ = 0;
    std::optional<Loop> found_;
    // Where the look stands, kept between its pieces.
    uint64_t left_ = 0;
    uint64_t ticksIn_ = 0;
    uint64_t steps_ = 0;
    uint64_t seen_ = 0;          // steps seen in this look
    uint64_t nextSnapshot_ = 0;  // in steps seen, or with toLimit_ in ticks in
    bool ended_ = false;
};

}  // namespace turing
