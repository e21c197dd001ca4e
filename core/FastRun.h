#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/Machine.h"
#include "core/MemorySize.h"
#include "core/StepTable.h"

namespace turing {

// Follows a run of RunTicks for a recorder of the run, in place of watching
// each tick. A watcher has
//   void steps(int64_t cell, uint8_t read, uint8_t written, uint64_t count):
//     `count` steps ran one after another, none of them moving the head, the
//     head cell at tape offset `cell`; the first found `read` there and left
//     `written`, the others found and left `written`. A move the last one
//     asks for plays in the ticks after it.
//   void tick(Machine& machine, uint64_t done):
//     plays one tick the loop does not cover (Tick, however observed),
//     `done` ticks into the run.
// A watcher that needs no steps declares `static constexpr bool kWholeRuns =
// true`: the loop then plays sweeps whole and grows the tape itself.
// A watcher that takes sweeps as they are has, besides,
//   void sweep(int64_t cell, int8_t move, const uint8_t* at, uint64_t cells, const StepTable::Sweep& sweep):
//     before the sweep is written: `cells` cells from tape offset `cell` on,
//     stepping by `move`, their symbols at `at`, at + move, ...; on each
//     `sweep.calls` steps ran, the first leaving `sweep.write` (when
//     `sweep.writes`, else the symbol found), then the head moved on;
//   void grewLeft(int64_t cells):
//     the tape got `cells` blanks in front, after the steps told so far,
//     whose offsets count from the tape as it was before;
// and the loop grows the tape for it too.
// The plain run's watcher does nothing beyond the tick, and compiles away.
struct PlainTicks {
    static constexpr bool kWholeRuns = true;
    void steps(int64_t, uint8_t, uint8_t, uint64_t) {}
    void tick(Machine& machine, uint64_t) { machine.Tick(); }
};

template <typename Watcher>
concept CoversWholeRuns = requires {
    requires Watcher::kWholeRuns;
};

template <typename Watcher>
concept TakesSweeps = requires(Watcher& watcher, const uint8_t* at, const StepTable::Sweep& sweep) {
    watcher.sweep(int64_t{}, int8_t{}, at, uint64_t{}, sweep);
    watcher.grewLeft(int64_t{});
};

// How many cells from `at` on, stepping by `move`, hold one of the sweep's
// symbols, counting at most `most`; eight cells at a time. With `kOne`, the
// sweep has one symbol, which one test per word finds.
//
// Aligned to a cache line: the loop's speed then does not move with where
// unrelated code happens to place it (a few percent either way).
template <bool kOne>
[[gnu::aligned(64)]] uint64_t SweepLengthOf(const uint8_t* at, int8_t move, uint64_t most,
                                            const StepTable::Sweep& sweep) {
    static_assert(std::endian::native == std::endian::little, "the first cell of a word is its low byte");
    assert(move == 1 || move == -1);  // a sweep moves the head, one cell a step
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
    constexpr uint64_t kHigh = ~kLow7;
    constexpr int kSymbols = kOne ? 1 : 4;
    // The high bit of each byte of `word` that is none of the symbols.
    auto strangers = [&](uint64_t word) {
        uint64_t member = 0;
        for (int i = 0; i < kSymbols; ++i) {
            const uint64_t x = word ^ sweep.symbols[i];
            member |= ~(((x & kLow7) + kLow7) | x | kLow7);  // exact per byte: high bit set where x is 0
        }
        return ~member & kHigh;
    };
    auto isMember = [&](uint8_t cell) {
        for (int i = 0; i < kSymbols; ++i)
            if (cell == static_cast<uint8_t>(sweep.symbols[i])) return true;
        return false;
    };
    uint64_t k = 0;
    uint64_t word;
    if (move > 0) {
        for (; k + 8 <= most; k += 8) {
            std::memcpy(&word, at + k, 8);
            if (const uint64_t out = strangers(word)) return k + static_cast<uint64_t>(std::countr_zero(out)) / 8;
        }
        while (k < most && isMember(at[k])) ++k;
    } else {
        for (; k + 8 <= most; k += 8) {
            std::memcpy(&word, at - k - 7, 8);
            if (const uint64_t out = strangers(word)) return k + static_cast<uint64_t>(std::countl_zero(out)) / 8;
        }
        while (k < most && isMember(*(at - k))) ++k;
    }
    return k;
}

inline uint64_t SweepLength(const uint8_t* at, int8_t move, uint64_t most, const StepTable::Sweep& sweep) {
    return sweep.count == 1 ? SweepLengthOf<true>(at, move, most, sweep) : SweepLengthOf<false>(at, move, most, sweep);
}

// Plays whole steps through the step table, each with the three ticks of the
// move it requests, for as long as none of them needs the tick-by-tick code.
// Needs a machine that runs with no move playing. Returns the ticks played.
//
// The machine's hot fields live in locals here and are written back at the
// end: the tape writes go through a byte pointer, which the compiler must
// assume could alias the machine's fields, so they would otherwise be
// reloaded and stored at every step.
//
// Growth, for a watcher of whole runs or of sweeps: a head that starts
// where no phase grows the tape and moves one cell at a time makes the tape
// grow by exactly one blank at the left for each new leftmost head position
// below 0, and one at the right for each new rightmost one beyond
// TapeCounter - 30 (counted from the tape as it was), whatever order the
// moves come in. So the loop runs over blanks laid out beyond the tape's
// ends and takes the growth into the tape and its counter at the end, from
// the extremes the head reached.
template <typename Watcher>
uint64_t PlayTabledSteps(Machine& m, uint64_t budget, Watcher& watcher) {
    // Whether the loop sweeps and grows the tape itself.
    constexpr bool kGrows = CoversWholeRuns<Watcher> || TakesSweeps<Watcher>;
    assert(m.Running && !m.Moving);  // a tabled step starts where a tick would step, no move playing
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (n <= 0) return 0;
    const StepTable& table = m.Rules.stepTable(static_cast<std::size_t>(n));
    const int64_t startRow = table.rowOf(m.CurState);
    if (startRow < 0) return 0;
    assert((startRow & 0xff) == 0);  // entries[row | read] adds the symbol to a row's first entry
    // A head at 0..hi needs no growth in any phase of a move (GrowTape's
    // tests for index < 0 and index > TapeCounter - 30) and has its cell,
    // offset HeadPos + 2, inside the tape.
    const int64_t counter = m.TapeCounter;
    const int64_t size = static_cast<int64_t>(m.Tape.size());
    const int64_t growthFrom = counter - 30;
    int64_t lo = 0;
    int64_t hi = std::min(growthFrom, size - 3);
    int64_t head = m.HeadPos;
    if (head < 0 || head > hi) return 0;
    // Growth on the right keeps the head cell inside the tape only when the
    // counter's threshold is not beyond the tape; then both grow together.
    const bool growsRight = growthFrom <= size - 3;
    bool padded = false;

    uint8_t* cells = m.Tape.cells() + 2;  // the head cell of HeadPos h is cells[h]
    const StepTable::Entry* const entries = table.entries();
    uint32_t row = static_cast<uint32_t>(startRow);
    uint64_t calls = 0;  // wider than CallCount, so calls and ticks compare beyond 2^32
    uint64_t left = budget;
    int8_t lastMove = 0;
    // The head's extremes so far, seenLo and seenLo + seenSpan, for growth.
    int64_t seenLo = head;
    uint64_t seenSpan = 0;
    auto reach = [&](int64_t at) {
        const int64_t seenHi = seenLo + static_cast<int64_t>(seenSpan);
        seenLo = std::min(seenLo, at);
        seenSpan = static_cast<uint64_t>(std::max(seenHi, at) - seenLo);
    };
    for (;;) {
        assert(lo <= head && head <= hi);  // the head cell lies on the tape or on the blanks laid beyond it
        const uint8_t read = cells[head];
        const StepTable::Entry& e = entries[row | read];
        if (e.ticks == 0 || e.ticks > left) break;
        assert(e.move >= -1 && e.move <= 1);  // the growth above counts on moves of one cell
        // Every tabled step counts, and a move adds its three phases: the write-back below tells moves by it.
        assert(e.ticks == e.calls + (e.move != 0 ? 3 : 0));
        assert((e.next & 0xff) == 0 && (!e.sweeps || e.next == row));  // a row's first entry; a sweep stays in its row
        const int64_t next = head + e.move;
        if constexpr (!kGrows) {
            if (static_cast<uint64_t>(next) > static_cast<uint64_t>(hi)) break;
        } else if (static_cast<uint64_t>(next - seenLo) > seenSpan) {
            if (next < lo || next > hi) {
                if (padded || (next > hi && !growsRight)) break;
                // Blanks beyond both ends, as many as the counter can still
                // count; about a quarter of the tape, so a long walk lays
                // them out a few times only.
                padded = true;
                const int64_t room = std::min<int64_t>(std::clamp<int64_t>(size / 4, 4096, int64_t{1} << 20),
                                                       (int64_t{INT32_MAX} - counter) / 2);
                if (room <= 0) break;
                // Where none could be laid, the steps so far are written back
                // below and the tick path asks for the one cell it needs,
                // failing at once when the system refuses it.
                const TapeBuffer::Padding laid =
                    m.Tape.padBlank(static_cast<std::size_t>(room), growsRight ? static_cast<std::size_t>(room) : 0);
                assert(laid.back <= m.Tape.backRoomSize());  // the blanks that raise hi below lie in the storage
                cells = m.Tape.cells() + 2;
                lo = -static_cast<int64_t>(laid.front);
                // The tape grows at the right by at most the blanks laid
                // there, and the head cell stays inside what it grows by.
                if (growsRight) hi = growthFrom + static_cast<int64_t>(laid.back);
                if (next < lo || next > hi) break;
            }
            reach(next);
        }
        watcher.steps(head + 2, read, e.cell, e.calls);
        cells[head] = e.cell;
        head = next;
        row = e.next;
        left -= e.ticks;
        calls += e.calls;
        if (e.move != 0) lastMove = e.move;
        if constexpr (kGrows) {
            if (e.sweeps) {
                const StepTable::Sweep& sweep = table.sweep(row, e.move);
                const int64_t room = e.move > 0 ? hi - head : head - lo;
                assert(room >= 0 && sweep.ticks > 0);  // the sweep reads `room` cells on; it divides by its ticks
                const uint64_t k =
                    SweepLength(cells + head, e.move, std::min(static_cast<uint64_t>(room), left / sweep.ticks), sweep);
                if (k > 0) {
                    if constexpr (TakesSweeps<Watcher>) watcher.sweep(head + 2, e.move, cells + head, k, sweep);
                    const int64_t end = head + e.move * static_cast<int64_t>(k);
                    if (sweep.writes) std::memset(cells + std::min(head, end - e.move), sweep.write, MemorySize(k));
                    head = end;
                    left -= k * sweep.ticks;
                    calls += k * sweep.calls;
                    reach(head);
                }
            }
        }
    }
    const uint64_t played = budget - left;
    if (played == 0) return 0;

    m.CallCount = WrapAdd(m.CallCount, static_cast<int32_t>(static_cast<uint32_t>(calls)));
    m.CurState = table.stateOf(row);
    // Every tabled step applies a rule and counts; ticks beyond the calls are
    // move phases, three per move, and the last move's final phase stays.
    m.SetLabelNumber(StatusLabel::CallCount, m.CallCount);
    m.SetLabelNumber(StatusLabel::State, m.CurState);
    const int64_t grownLeft = std::max<int64_t>(0, -seenLo);
    const int64_t grownRight =
        growsRight ? std::max<int64_t>(0, seenLo + static_cast<int64_t>(seenSpan) - growthFrom) : 0;
    assert(lo <= seenLo && seenLo + static_cast<int64_t>(seenSpan) <= hi);  // widen takes only blanks laid
    assert(head + grownLeft <= INT32_MAX && counter + grownLeft + grownRight <= INT32_MAX);  // room kept them 32-bit
    m.HeadPos = static_cast<int32_t>(head + grownLeft);
    if (grownLeft + grownRight > 0) {
        if constexpr (TakesSweeps<Watcher>) {
            if (grownLeft > 0) watcher.grewLeft(grownLeft);
        }
        m.Tape.widen(static_cast<std::size_t>(grownLeft), static_cast<std::size_t>(grownRight));
        m.TapeCounter = static_cast<int32_t>(counter + grownLeft + grownRight);
        m.SetLabelNumber(StatusLabel::TapeLength, m.TapeCounter);
    }
    if (played > calls) {
        m.MovePhase = lastMove > 0 ? 2 : 5;
        m.SetLabelNumber(StatusLabel::HeadPosition, m.HeadPos);
    }
    return played;
}

// Plays up to `maxTicks` ticks, leaving the machine exactly as that many
// Tick calls would, and ends early when the machine is idle or, with
// `stopWhenStuck`, before a tick whose step would apply no rule (Stuck()).
// Returns the ticks played.
//
// Made for runs without a window: no drawing or repaint is asked for, each
// label is written once with its latest text whenever the loop hands over to
// the tick-by-tick code and at its end, and the machine's AppliedRules must
// be unset. Whatever its table does not cover (growth of the tape for a
// watcher of steps, and for any watcher where the counter runs ahead of the
// tape, a head cell at or beyond the tape's ends, states beyond the table,
// the last ticks before the limit, a move already playing) goes through the
// watcher's tick.
template <typename Watcher>
uint64_t RunTicks(Machine& m, uint64_t maxTicks, bool stopWhenStuck, Watcher& watcher) {
    assert(m.AppliedRules == nullptr);  // the tabled steps list no rules
    uint64_t done = 0;
    while (done < maxTicks && !m.Idle()) {
        if (!m.Moving) {
            if (m.Stuck()) {
                if (stopWhenStuck) break;
                // Every step from here on only counts, one count per tick.
                const auto cell = static_cast<uint8_t>(m.HeadCell());
                watcher.steps(m.HeadCellOffset(), cell, cell, maxTicks - done);
                m.CallCount = WrapAdd(m.CallCount, static_cast<int32_t>(static_cast<uint32_t>(maxTicks - done)));
                m.SetLabelNumber(StatusLabel::CallCount, m.CallCount);
                return maxTicks;
            }
            const uint64_t played = PlayTabledSteps(m, maxTicks - done, watcher);
            assert(played <= maxTicks - done);  // else maxTicks - done would wrap
            done += played;
            if (played > 0) continue;
        }
        watcher.tick(m, done);
        ++done;
    }
    return done;
}

// The plain run, with no watcher.
uint64_t RunTicks(Machine& machine, uint64_t maxTicks, bool stopWhenStuck);

}  // namespace turing
