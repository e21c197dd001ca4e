#pragma once

#include <algorithm>
#include <cstdint>

#include "Machine.h"
#include "StepTable.h"

namespace turing {

// Follows a run of RunTicks for a recorder of the run, in place of watching
// each tick. A watcher has
//   void steps(int64_t cell, uint8_t read, uint8_t written, uint64_t count):
//     `count` steps ran one after another, none of them moving the head, the
//     head cell at tape offset `cell`; the first found `read` there and left
//     `written`, the others found and left `written`. A move the last one
//     asks for plays in the ticks after it.
//   void tick(Machine& machine, uint64_t done):
//     plays one tick the loop does not cover (Timer1Timer, however observed),
//     `done` ticks into the run.
// The plain run's watcher does nothing beyond the tick, and compiles away.
struct PlainTicks {
    void steps(int64_t, uint8_t, uint8_t, uint64_t) {}
    void tick(Machine& machine, uint64_t) { machine.Timer1Timer(); }
};

// Plays whole steps through the step table, each with the three ticks of the
// move it requests, for as long as none of them needs the tick-by-tick code.
// Needs a machine that runs with no move playing. Returns the ticks played.
//
// The machine's hot fields live in locals here and are written back at the
// end: the tape writes go through a byte pointer, which the compiler must
// assume could alias the machine's fields, so they would otherwise be
// reloaded and stored at every step.
template <typename Watcher>
uint64_t PlayTabledSteps(Machine& m, uint64_t budget, Watcher& watcher) {
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (n <= 0) return 0;
    const StepTable& table = m.Rules.stepTable(static_cast<std::size_t>(n));
    const int64_t startRow = table.rowOf(m.CurState);
    if (startRow < 0) return 0;
    // A head at 0..last needs no growth in any phase of a move (GrowTape's
    // tests for index < 0 and index > TapeCounter - 30) and has its cell,
    // offset HeadPos + 2, inside the tape. Moves that would leave this range
    // end the loop. TapeCounter and the tape stay as they are inside it.
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(m.TapeCounter) - 30,
                                           static_cast<int64_t>(m.Tape.size()) - 3);
    int64_t head = m.HeadPos;
    if (head < 0 || head > last) return 0;

    uint8_t* const cells = m.Tape.cells() + 2;  // the head cell of HeadPos h is cells[h]
    const StepTable::Entry* const entries = table.entries();
    uint32_t row = static_cast<uint32_t>(startRow);
    uint64_t calls = 0;  // wider than CallCount, so calls and ticks compare beyond 2^32
    uint64_t left = budget;
    int8_t lastMove = 0;
    for (;;) {
        const uint8_t read = cells[head];
        const StepTable::Entry& e = entries[row | read];
        if (e.ticks == 0 || e.ticks > left) break;
        const int64_t next = head + e.move;
        if (static_cast<uint64_t>(next) > static_cast<uint64_t>(last)) break;
        watcher.steps(head + 2, read, e.cell, e.calls);
        cells[head] = e.cell;
        head = next;
        row = e.next;
        left -= e.ticks;
        calls += e.calls;
        if (e.move != 0) lastMove = e.move;
    }
    const uint64_t played = budget - left;
    if (played == 0) return 0;

    m.CallCount = WrapAdd(m.CallCount, static_cast<int32_t>(static_cast<uint32_t>(calls)));
    m.CurState = table.stateOf(row);
    m.HeadPos = static_cast<int32_t>(head);
    // Every tabled step applies a rule and counts; ticks beyond the calls are
    // move phases, three per move, and the last move's final phase stays.
    m.SetLabelNumber(StatusLabel::Label14, m.CallCount);
    m.SetLabelNumber(StatusLabel::Label3, m.CurState);
    if (played > calls) {
        m.MovePhase = lastMove > 0 ? 2 : 5;
        m.SetLabelNumber(StatusLabel::Label4, m.HeadPos);
    }
    return played;
}

// Plays up to `maxTicks` ticks, leaving the machine exactly as that many
// Timer1Timer calls would, and ends early when the machine is idle or, with
// `stopWhenStuck`, before a tick whose step would apply no rule (Stuck()).
// Returns the ticks played.
//
// Made for runs without a window: no drawing or repaint is asked for, each
// label is written once with its latest text whenever the loop hands over to
// the tick-by-tick code and at its end, and the machine's AppliedRules must
// be unset. Whatever its table does not cover (growth of the tape, a head
// cell at or beyond the tape's ends, states beyond the table, the last ticks
// before the limit, a move already playing) goes through the watcher's tick.
template <typename Watcher>
uint64_t RunTicks(Machine& m, uint64_t maxTicks, bool stopWhenStuck, Watcher& watcher) {
    uint64_t done = 0;
    while (done < maxTicks && !m.Idle()) {
        if (!m.Moving) {
            if (m.Stuck()) {
                if (stopWhenStuck) break;
                // Every step from here on only counts, one count per tick.
                const auto cell = static_cast<uint8_t>(m.HeadCell());
                watcher.steps(m.HeadCellOffset(), cell, cell, maxTicks - done);
                m.CallCount = WrapAdd(m.CallCount, static_cast<int32_t>(static_cast<uint32_t>(maxTicks - done)));
                m.SetLabelNumber(StatusLabel::Label14, m.CallCount);
                return maxTicks;
            }
            const uint64_t played = PlayTabledSteps(m, maxTicks - done, watcher);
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
