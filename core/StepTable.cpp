#include "StepTable.h"

#include "RuleTable.h"

namespace turing {

namespace {

// Longer chains of "H" rules are rare; playing them tick by tick keeps the
// table's build time linear in the number of rules.
constexpr int kMaxHoldChain = 64;

constexpr StepTable::Entry kTickByTick{0, 0, 0, 0, 0};

}  // namespace

StepTable::Entry StepTable::oneStep(const RuleTable& rules, std::size_t last, int32_t state, uint8_t symbol) const {
    std::size_t from = 1;
    bool applied = false;
    for (int holds = 0;; ++holds) {
        if (state == 0 || holds > kMaxHoldChain) return kTickByTick;
        const std::size_t i = rules.findFirst(state, static_cast<char>(symbol), from, last);
        if (i == 0) return applied ? Entry{state, symbol, 0, 1, 1} : kTickByTick;
        applied = true;
        const TRule& rule = rules[i];
        state = rule.ToState;
        switch (rule.Action) {
        case kActionRight: return {state, symbol, -1, 4, 1};
        case kActionLeft: return {state, symbol, 1, 4, 1};
        case kActionHold:
            if (i == last) return {state, symbol, 0, 1, 1};
            from = i + 1;
            break;
        default: return {state, static_cast<uint8_t>(rule.Action), 0, 1, 1};
        }
    }
}

void StepTable::build(const RuleTable& rules, std::size_t last) {
    states_ = 0;
    for (std::size_t p = 1; p <= last; ++p) {
        const int32_t state = rules[p].FromState;
        if (state >= states_ && state < kMaxStates) states_ = state + 1;
    }
    entries_.assign(static_cast<std::size_t>(states_) << 8, kTickByTick);
    // Only (state, symbol) pairs that some rule starts from can apply a rule;
    // every other entry is a step that applies none. The rest of the build
    // visits only these, so it costs little more than the rules themselves.
    std::vector<std::size_t> filled;
    for (std::size_t p = 1; p <= last; ++p) {
        const TRule& rule = rules[p];
        if (rule.FromState <= 0 || rule.FromState >= states_) continue;
        const std::size_t at = (static_cast<std::size_t>(rule.FromState) << 8) | static_cast<uint8_t>(rule.Symbol);
        Entry& entry = entries_[at];
        if (entry.ticks != 0) continue;
        entry = oneStep(rules, last, rule.FromState, static_cast<uint8_t>(rule.Symbol));
        if (entry.state < 0 || entry.state >= states_) entry = kTickByTick;
        if (entry.ticks != 0) filled.push_back(at);
    }
    // Pairs: a one-tick step followed by a move. Only one-tick entries change
    // and only four-tick ones are taken as the second, so the order in which
    // the entries are paired does not matter.
    for (const std::size_t at : filled) {
        Entry& entry = entries_[at];
        if (entry.ticks != 1) continue;
        const Entry& next = entries_[(static_cast<std::size_t>(entry.state) << 8) | entry.cell];
        if (next.ticks == 4) entry = {next.state, entry.cell, next.move, 5, 2};
    }
}

}  // namespace turing
