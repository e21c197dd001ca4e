#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace turing {

class RuleTable;

// What a whole step does from each (state, head symbol), worked out once per
// rule table, so a run without a window plays a step by one look-up instead
// of a scan of the rules. A step depends on nothing else: "H" rules do not
// write, so the whole step reads one symbol.
//
// A step that writes (or only changes the state) is taken together with the
// step after it when that one moves: the second step reads the symbol the
// first left in the head cell, so it too depends only on the first's state
// and symbol, and the pair costs one look-up.
//
// The table has one row of 256 entries, one per symbol, for each state that
// some rule starts from; an entry names the row of the state it ends in, so
// following a run from entry to entry needs no look-up of state numbers.
class StepTable {
public:
    struct Entry {
        uint32_t next;       // the row of CurState afterwards, as the offset of its first entry
        uint8_t cell;        // the head cell afterwards (the symbol read when nothing is written)
        int8_t move;         // HeadPos change of the move that ends it: +1 for "L", -1 for "R", 0 for none
        uint8_t ticks;       // ticks it takes, the move's three included; 0: play it tick by tick
        uint8_t calls : 7;   // step calls in it
        uint8_t sweeps : 1;  // it leads back to its own row and starts a sweep (below)
    };

    // A sweep: from one row, the entries that move one way and lead back to
    // that row, for up to four symbols, each taking the same ticks and calls
    // and either all writing one symbol or each leaving its cell as it was.
    // Over a run of cells holding those symbols the machine does the same
    // thing cell after cell, so the whole run can be played at once.
    struct Sweep {
        uint64_t symbols[4];  // each symbol in all eight bytes; unused places repeat the first
        uint8_t count;        // of symbols
        uint8_t write;        // what every cell holds afterwards, when `writes`
        bool writes;
        uint8_t ticks;  // per cell
        uint8_t calls;  // per cell
    };

    // States beyond this many get no row and are left to the tick-by-tick
    // step, which keeps the table at most 8 MB.
    static constexpr std::size_t kMaxRows = 4096;

    // For the rules at positions 1..last. Entries that need the tick-by-tick
    // code have ticks 0: a step that applies no rule, one that finds state 0
    // (it stops the machine), a long chain of "H" rules, and any step that
    // ends in a state without a row.
    void build(const RuleTable& rules, std::size_t last);

    // The offset of the row of `state`, or -1 when it has none.
    int64_t rowOf(int32_t state) const {
        const auto it = rows_.find(state);
        return it == rows_.end() ? -1 : static_cast<int64_t>(it->second) << 8;
    }
    int32_t stateOf(uint32_t row) const { return rowStates_[row >> 8]; }
    const Entry* entries() const { return entries_.data(); }
    // The sweep an entry of `row` with `sweeps` set starts, moving by `move`.
    const Sweep& sweep(uint32_t row, int8_t move) const { return sweeps_[(row >> 8) * 2 + (move > 0 ? 1 : 0)]; }

private:
    // The step from `state` reading `symbol`, with its final state in `next`:
    // the rules RuleTable::walkStep finds, the one search of a step.
    Entry oneStep(const RuleTable& rules, std::size_t last, int32_t state, uint8_t symbol) const;
    // Fills sweeps_ from the entries at `filled` and marks those that start one.
    void findSweeps(const std::vector<std::size_t>& filled);

    std::unordered_map<int32_t, uint32_t> rows_;  // state -> row number
    std::vector<int32_t> rowStates_;              // row number -> state
    std::vector<Entry> entries_;
    std::vector<Sweep> sweeps_;  // two per row: moving by -1, by +1
};

}  // namespace turing
