#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Machine.h"

namespace turing {

// A run that goes on for ever: after `fromStep` steps, and every `period`
// steps from there, the machine is about to step in the same state with the
// same tape around its head, `shift` cells further on (0: the configuration
// repeats exactly; otherwise the head walks over blank tape, which it finds
// again and again as it was).
struct Loop {
    uint64_t fromStep = 0;
    uint64_t period = 0;
    int64_t shift = 0;
};

// Watches a stretch of a run tick by tick for a loop, comparing each step's
// configuration with snapshots taken at doubling intervals. A match is
// proven: the steps from the snapshot on read and wrote only the cells
// compared, so the machine will do the same again, shifted, for ever; a
// halting machine is never matched.
//
// Positions are counted from where the tape's first cell was when the run
// began (TapeBuffer::grownFront), so growth at the left does not move them.
class LoopSeeker {
public:
    // Begins a look over up to `maxTicks` ticks; `stepsBefore` counts the
    // run's steps so far.
    void begin(uint64_t maxTicks, uint64_t stepsBefore) {
        *this = LoopSeeker{};
        compareBudget_ = static_cast<int64_t>(std::min<uint64_t>(maxTicks, INT32_MAX)) * 16 + 4096;
        left_ = maxTicks;
        steps_ = stepsBefore;
    }
    // Goes on with the look for up to `budget` ticks, each by `tick()`, which
    // must play exactly one Tick. A look split so ends as the whole one would.
    // It ends early when the machine is idle or stuck, when a loop is found,
    // or when comparing has cost more than the stretch is worth (ended()).
    // Returns the ticks played.
    template <typename Tick>
    uint64_t goOn(Machine& m, uint64_t budget, Tick tick) {
        uint64_t done = 0;
        for (; done < budget && left_ > 0 && !ended_; ++done, --left_) {
            if (m.Idle()) {
                ended_ = true;
                break;
            }
            if (!m.Moving) {
                if (m.Stuck() || (snapshotTaken_ && matches(m, head(m), steps_))) {
                    ended_ = true;
                    break;
                }
                const int64_t at = head(m);
                if (seen_ == nextSnapshot_) {
                    // Until the next snapshot the head goes at most one cell a step.
                    const uint64_t until = std::max<uint64_t>(seen_, 1);
                    snapshot(m, at, steps_, static_cast<int64_t>(std::min<uint64_t>(until, INT32_MAX)) + 1);
                    snapshotTaken_ = true;
                    nextSnapshot_ = seen_ + until;
                }
                low_ = std::min(low_, at);
                high_ = std::max(high_, at);
                ++steps_;
                ++seen_;
                if (compareBudget_ <= 0) {
                    ended_ = true;
                    break;
                }
            }
            tick();
        }
        if (left_ == 0) ended_ = true;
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
    static int64_t head(const Machine& m) { return m.HeadCellOffset() - m.Tape.grownFront(); }
    void snapshot(const Machine& m, int64_t head, uint64_t steps, int64_t reach);
    // Whether the machine, about to take step `steps` + 1, is where the
    // snapshot was, shifted; records the loop when it is.
    bool matches(const Machine& m, int64_t head, uint64_t steps);

    // The snapshot: the tape from `from_` on, the head, state and step.
    std::string cells_;
    int64_t from_ = 0;
    int64_t head_ = 0;
    int32_t state_ = 0;
    uint64_t step_ = 0;
    // The first and last non-blank positions of the whole tape then.
    int64_t firstMark_ = 0;
    int64_t lastMark_ = 0;
    bool anyMark_ = false;
    // The head's extremes at the steps since the snapshot.
    int64_t low_ = 0;
    int64_t high_ = 0;
    int64_t compareBudget_ = 0;
    std::optional<Loop> found_;
    // Where the look stands, kept between its pieces.
    uint64_t left_ = 0;
    uint64_t steps_ = 0;
    uint64_t seen_ = 0;  // steps seen in this look
    uint64_t nextSnapshot_ = 0;
    bool snapshotTaken_ = false;
    bool ended_ = false;
};

}  // namespace turing
