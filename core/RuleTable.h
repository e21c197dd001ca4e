#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Rule.h"
#include "core/StepTable.h"

namespace turing {

// How a step's search for its rules ended.
enum class StepEnd {
    Applied,  // by a write, a move, or an "H" rule at the last position
    NoRule,   // no rule for the state and the head cell
    Halted,   // state 0 was reached before a rule applied
    Stopped,  // the visitor stopped the search
};

// The rule table `Rules`: entries 0..size()-1, of which 1..n are the rules.
// Beside the entries it keeps an index from (state, symbol) to the ordered
// positions of the rules that match it, so the step finds the first matching
// rule at or after a position without scanning the table.
class RuleTable {
public:
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const TRule& operator[](std::size_t i) const { return entries_[i]; }
    const std::vector<TRule>& entries() const { return entries_; }
    // Tables are equal when their entries are; the index follows them.
    friend bool operator==(const RuleTable& a, const RuleTable& b) { return a.entries_ == b.entries_; }

    // How many rules a step tries for a rule count: the count, cut to the
    // entries that exist (a failed load can leave a count beyond the table);
    // 0 or less means none.
    int64_t tried(int32_t ruleCount) const {
        return std::min<int64_t>(ruleCount, static_cast<int64_t>(entries_.size()) - 1);
    }

    // Keeps existing entries; added entries are all zero.
    void resize(std::size_t n);
    void set(std::size_t i, const TRule& rule);
    void assign(std::vector<TRule> entries);

    // The first position p with from <= p <= last whose rule has this state
    // and symbol, or 0 when there is none. A scan from the top, the common
    // case of every step, is one look-up.
    std::size_t findFirst(int32_t state, char symbol, std::size_t from, std::size_t last) const {
        if (indexStale_) rebuildIndex();
        if (from <= 1 && state >= 0 && state < denseStates_) {
            const uint32_t p = denseFirst_[static_cast<std::size_t>(state) * 256 + static_cast<uint8_t>(symbol)];
            return p <= last ? p : 0;
        }
        return findFirstAfter(state, symbol, from, last);
    }

    // The rules a step from `state` reading `symbol` applies, in order, among
    // those at 1..last: the first for the state and symbol, and after each
    // "H" rule (but one at `last`) the first after it for the state it leads
    // to. Each is passed to `visit(position)` before the search goes on; a
    // false return stops the search there.
    template <typename Visit>
    StepEnd walkStep(int32_t state, char symbol, std::size_t last, Visit&& visit) const {
        for (std::size_t from = 1;;) {
            if (state == 0) return StepEnd::Halted;
            const std::size_t i = findFirst(state, symbol, from, last);
            if (i == 0) return StepEnd::NoRule;
            const TRule& rule = entries_[i];
            if (!visit(i)) return StepEnd::Stopped;
            if (rule.Action != kActionHold || i == last) return StepEnd::Applied;
            state = rule.ToState;
            from = i + 1;
        }
    }

    // What a whole step does from each (state, symbol) for the rules at
    // 1..last; built at the first call after the table changes.
    const StepTable& stepTable(std::size_t last) const {
        if (stepsStale_ || stepsLast_ != last) {
            steps_.build(*this, last);
            stepsLast_ = last;
            stepsStale_ = false;
        }
        return steps_;
    }

private:
    void changed() {
        indexStale_ = true;
        stepsStale_ = true;
    }
    void rebuildIndex() const;
    std::size_t findFirstAfter(int32_t state, char symbol, std::size_t from, std::size_t last) const;
    static uint64_t key(int32_t state, char symbol) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(state)) << 8) | static_cast<uint8_t>(symbol);
    }

    std::vector<TRule> entries_;

    // Dense part of the index for states 0..denseStates_-1, the rest hashed.
    // The dense part covers only the states the table uses below kDenseStates,
    // so a small program gets a small index.
    static constexpr int32_t kDenseStates = 256;
    mutable int32_t denseStates_ = 0;
    mutable bool indexStale_ = true;
    mutable std::vector<uint32_t> denseStart_;  // (state*256+symbol) -> offset into positions_
    mutable std::vector<uint32_t> denseFirst_;  // (state*256+symbol) -> first position, 0 for none
    mutable std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>> sparse_;  // key -> [begin, end)
    mutable std::vector<uint32_t> positions_;

    mutable StepTable steps_;
    mutable std::size_t stepsLast_ = 0;
    mutable bool stepsStale_ = true;
};

}  // namespace turing
