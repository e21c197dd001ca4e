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
    // Plays up to `maxTicks` ticks, each by `tick()`, which must play exactly
    // one Tick; `stepsBefore` counts the run's steps so far. Ends
    // early when the machine is idle or stuck, when a loop is found, or when
    // comparing has cost more than the stretch is worth. Returns the ticks played.
    template <typename Tick>
    uint64_t play(Machine& m, uint64_t maxTicks, uint64_t stepsBefore, Tick tick) {
        compareBudget_ = static_cast<int64_t>(std::min<uint64_t>(maxTicks, INT32_MAX)) * 16 + 4096;
        uint64_t steps = stepsBefore;
        uint64_t seen = 0;  // steps seen in this stretch
        uint64_t nextSnapshot = 0;
        bool snapshotTaken = false;
        uint64_t done = 0;
        for (; done < maxTicks && !m.Idle(); ++done) {
            if (!m.Moving) {
                if (m.Stuck()) break;
                const int64_t head = m.HeadCellOffset() - m.Tape.grownFront();
                if (snapshotTaken && matches(m, head, steps)) break;
                if (seen == nextSnapshot) {
                    // Until the next snapshot the head goes at most one cell a step.
                    const uint64_t until = std::max<uint64_t>(seen, 1);
                    snapshot(m, head, steps, static_cast<int64_t>(std::min<uint64_t>(until, INT32_MAX)) + 1);
                    snapshotTaken = true;
                    nextSnapshot = seen + until;
                }
                low_ = std::min(low_, head);
                high_ = std::max(high_, head);
                ++steps;
                ++seen;
                if (compareBudget_ <= 0) break;
            }
            tick();
        }
        return done;
    }

    const std::optional<Loop>& found() const { return found_; }

private:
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
};

}  // namespace turing
