#include "FastRun.h"

#include <algorithm>

#include "Machine.h"
#include "StepTable.h"

namespace turing {

namespace {

// Plays whole steps through the step table, each with the three ticks of the
// move it requests, for as long as none of them needs the tick-by-tick code.
// Needs a machine that runs with no move playing. Returns the ticks played.
//
// The machine's hot fields live in locals here and are written back at the
// end: the tape writes go through a byte pointer, which the compiler must
// assume could alias the machine's fields, so they would otherwise be
// reloaded and stored at every step.
uint64_t PlayTabledSteps(Machine& m, uint64_t budget) {
    const int64_t n = std::min<int64_t>(m.RuleCount, static_cast<int64_t>(m.Rules.size()) - 1);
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
        const StepTable::Entry& e = entries[row | cells[head]];
        if (e.ticks == 0 || e.ticks > left) break;
        const int64_t next = head + e.move;
        if (static_cast<uint64_t>(next) > static_cast<uint64_t>(last)) break;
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

}  // namespace

uint64_t RunTicks(Machine& m, uint64_t maxTicks, bool stopWhenStuck) {
    uint64_t done = 0;
    while (done < maxTicks && !m.Idle()) {
        if (!m.Moving) {
            if (m.Stuck()) {
                if (stopWhenStuck) break;
                // Every step from here on only counts, one count per tick.
                m.CallCount = WrapAdd(m.CallCount, static_cast<int32_t>(static_cast<uint32_t>(maxTicks - done)));
                m.SetLabelNumber(StatusLabel::Label14, m.CallCount);
                return maxTicks;
            }
            const uint64_t played = PlayTabledSteps(m, maxTicks - done);
            done += played;
            if (played > 0) continue;
        }
        m.Timer1Timer();
        ++done;
    }
    return done;
}

}  // namespace turing
