#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The loop of least period, and for it the first step, that a plain replay
// of `m` shows within `lastStart` steps and periods up to `maxPeriod`, by
// trying every step and period against configurations kept step by step:
// the state, the head and, for a walk, blank tape beyond the cells it read
// (as the seeker proves a loop). Steps are counted from `m`, about to step.
inline std::optional<Loop> FirstLoopByTrying(Machine m, uint64_t lastStart, uint64_t maxPeriod) {
    struct Config {
        int32_t state;
        int64_t head;
        std::string tape;
        int64_t grown;
        char cell(int64_t x) const {
            const int64_t i = x + grown;
            return i >= 0 && i < static_cast<int64_t>(tape.size()) ? tape[static_cast<std::size_t>(i)] : kBlank;
        }
    };
    std::vector<Config> configs;
    const uint64_t count = lastStart + maxPeriod + 1;
    for (uint64_t ticks = 0; configs.size() < count && !m.Idle() && ticks < 16 * count + 64; ++ticks) {
        if (!m.Moving) {
            if (m.Stuck()) break;
            configs.push_back(
                {m.CurState, m.HeadCellOffset() - m.Tape.grownFront(), m.Tape.str(), m.Tape.grownFront()});
        }
        m.Tick();
    }
    auto repeats = [&](std::size_t s, std::size_t p) {
        const Config& a = configs[s];
        const Config& b = configs[s + p];
        const int64_t shift = b.head - a.head;
        if (a.state != b.state) return false;
        int64_t low = a.head;
        int64_t high = a.head;
        for (std::size_t i = s; i < s + p; ++i) {
            low = std::min(low, configs[i].head);
            high = std::max(high, configs[i].head);
        }
        for (int64_t x = low; x <= high; ++x)
            if (a.cell(x) != b.cell(x + shift)) return false;
        for (int64_t i = 0; i < static_cast<int64_t>(a.tape.size()); ++i) {
            const int64_t x = i - a.grown;
            if (a.tape[static_cast<std::size_t>(i)] != kBlank && ((shift > 0 && x > high) || (shift < 0 && x < low)))
                return false;
        }
        return true;
    };
    for (std::size_t p = 1; p <= maxPeriod; ++p)
        for (std::size_t s = 0; s <= lastStart && s + p < configs.size(); ++s)
            if (repeats(s, p)) return Loop{s, p, configs[s + p].head - configs[s].head};
    return std::nullopt;
}

// The ticks from `m` until step `steps` + 1 is about to begin (`steps` step
// calls begun), or nothing when the run stops first or takes more than
// `maxTicks`.
inline std::optional<uint64_t> TicksToStep(Machine m, uint64_t steps, uint64_t maxTicks) {
    uint64_t counted = 0;
    uint64_t ticks = 0;
    while (!(counted == steps && !m.Moving)) {
        if (ticks == maxTicks || m.Idle()) return std::nullopt;
        if (!m.Moving) ++counted;
        m.Tick();
        ++ticks;
    }
    return ticks;
}

}  // namespace turing
