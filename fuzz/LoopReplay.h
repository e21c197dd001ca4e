#pragma once

#include <cstdint>

#include "core/LoopSeeker.h"
#include "core/Machine.h"

namespace turing {

// Replays `m` tick by tick and tells whether it runs `loop` for `periods`
// periods: after fromStep steps, and every period steps from there, it is
// about to step in the same state, on the same symbol, `shift` cells further
// each time, and it never halts on the way. Steps are counted from `m` as
// given, one per step call begun.
inline bool ReplaysLoop(Machine m, const Loop& loop, int periods) {
    uint64_t counted = 0;
    uint64_t ticks = 0;
    const uint64_t maxTicks = 4 * (loop.fromStep + loop.period * static_cast<uint64_t>(periods)) + 64;
    auto tickToStep = [&](uint64_t steps) {
        while (ticks < maxTicks && !m.Idle() && !(counted == steps && !m.Moving)) {
            if (!m.Moving) ++counted;
            m.Tick();
            ++ticks;
        }
        return !m.Idle() && counted == steps && !m.Moving;
    };
    auto head = [&m] { return m.HeadCellOffset() - m.Tape.grownFront(); };
    if (!tickToStep(loop.fromStep)) return false;
    const int32_t state = m.CurState;
    const int64_t start = head();
    const char symbol = m.HeadCell();
    for (int k = 1; k <= periods; ++k) {
        if (!tickToStep(loop.fromStep + loop.period * static_cast<uint64_t>(k))) return false;
        if (m.CurState != state || head() != start + k * loop.shift || m.HeadCell() != symbol) return false;
    }
    return true;
}

}  // namespace turing
