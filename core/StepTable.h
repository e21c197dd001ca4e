#pragma once

#include <cstddef>
#include <cstdint>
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
class StepTable {
public:
    struct Entry {
        int32_t state;  // CurState afterwards
        uint8_t cell;   // the head cell afterwards (the symbol read when nothing is written)
        int8_t move;    // HeadPos change of the move that ends it: +1 for "L", -1 for "R", 0 for none
        uint8_t ticks;  // ticks it takes, the move's three included; 0: play it tick by tick
        uint8_t calls;  // step calls in it
    };

    // States at or above this are left to the tick-by-tick step, which keeps
    // the table at most 8 MB.
    static constexpr int32_t kMaxStates = 4096;

    // For the rules at positions 1..last. Entries that need the tick-by-tick
    // code have ticks 0: a step that applies no rule, one that finds state 0
    // (it stops the machine), a long chain of "H" rules, and any step that
    // ends in a state without a row here.
    void build(const RuleTable& rules, std::size_t last);

    // Rows 0..states()-1, one per state, of 256 entries, one per symbol.
    int32_t states() const { return states_; }
    const Entry* entries() const { return entries_.data(); }
    const Entry& at(int32_t state, uint8_t symbol) const {
        return entries_[(static_cast<std::size_t>(state) << 8) | symbol];
    }

private:
    Entry oneStep(const RuleTable& rules, std::size_t last, int32_t state, uint8_t symbol) const;

    int32_t states_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace turing
