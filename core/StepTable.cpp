#include "core/StepTable.h"

#include "core/RuleTable.h"

namespace turing {

namespace {

// Longer chains of "H" rules are rare; playing them tick by tick keeps the
// table's build time linear in the number of rules.
constexpr int kMaxHoldChain = 64;

constexpr StepTable::Entry kTickByTick{0, 0, 0, 0, 0, 0};

}  // namespace

StepTable::Entry StepTable::oneStep(const RuleTable& rules, std::size_t last, int32_t state, uint8_t symbol) const {
    std::size_t applied = 0;  // the last rule the step applied, 0 for none
    int visits = 0;
    const StepEnd end = rules.walkStep(state, static_cast<char>(symbol), last, [&](std::size_t i) {
        applied = i;
        ++visits;
        return rules[i].Action != kActionHold || i == last || visits <= kMaxHoldChain;
    });
    if (applied == 0 || end == StepEnd::Halted || end == StepEnd::Stopped) return kTickByTick;
    const TRule& rule = rules[applied];
    const int64_t row = rowOf(rule.ToState);
    if (row < 0) return kTickByTick;
    const auto ending = [row](uint8_t cell, int8_t move, uint8_t ticks) {
        return Entry{static_cast<uint32_t>(row), cell, move, ticks, 1, 0};
    };
    // A search that ran out of rules after "H" rules ends where they led.
    if (end == StepEnd::NoRule) return ending(symbol, 0, 1);
    switch (rule.Action) {
    case kActionRight: return ending(symbol, -1, 4);
    case kActionLeft: return ending(symbol, 1, 4);
    case kActionHold: return ending(symbol, 0, 1);
    default: return ending(static_cast<uint8_t>(rule.Action), 0, 1);
    }
}

void StepTable::build(const RuleTable& rules, std::size_t last) {
    rows_.clear();
    rowStates_.clear();
    // State 0 gets no row: a step from it only stops the machine.
    for (std::size_t p = 1; p <= last && rowStates_.size() < kMaxRows; ++p) {
        const int32_t state = rules[p].FromState;
        if (state != 0 && rows_.emplace(state, static_cast<uint32_t>(rowStates_.size())).second)
            rowStates_.push_back(state);
    }
    entries_.assign(rowStates_.size() << 8, kTickByTick);
    // Only (state, symbol) pairs that some rule starts from can apply a rule;
    // every other entry is a step that applies none. The rest of the build
    // visits only these, so it costs little more than the rules themselves.
    std::vector<std::size_t> filled;
    for (std::size_t p = 1; p <= last; ++p) {
        const TRule& rule = rules[p];
        const int64_t row = rowOf(rule.FromState);
        if (row < 0) continue;
        const std::size_t at = static_cast<std::size_t>(row) | static_cast<uint8_t>(rule.Symbol);
        Entry& entry = entries_[at];
        if (entry.ticks != 0) continue;
        entry = oneStep(rules, last, rule.FromState, static_cast<uint8_t>(rule.Symbol));
        if (entry.ticks != 0) filled.push_back(at);
    }
    // Pairs: a one-tick step followed by a move. Only one-tick entries change
    // and only four-tick ones are taken as the second, so the order in which
    // the entries are paired does not matter.
    for (const std::size_t at : filled) {
        Entry& entry = entries_[at];
        if (entry.ticks != 1) continue;
        const Entry& next = entries_[entry.next | entry.cell];
        if (next.ticks == 4) entry = {next.next, entry.cell, next.move, 5, 2, 0};
    }
    findSweeps(filled);
}

void StepTable::findSweeps(const std::vector<std::size_t>& filled) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    // What each row and direction gathers before it is known to be a sweep.
    struct Gathered {
        int count = 0;
        bool uniform = true;    // same ticks and calls for every symbol
        bool sameWrite = true;  // every symbol written over with the first one's write
        bool unchanged = true;  // every cell left as it was
    };
    sweeps_.assign(rowStates_.size() * 2, Sweep{});
    std::vector<Gathered> gathered(sweeps_.size());
    auto slotOf = [](std::size_t at, int8_t move) { return (at >> 8) * 2 + (move > 0 ? 1 : 0); };
    auto loops = [&](std::size_t at) {
        const Entry& e = entries_[at];
        return e.ticks != 0 && e.move != 0 && e.next == (at & ~std::size_t{0xff});
    };
    for (const std::size_t at : filled) {
        if (!loops(at)) continue;
        const Entry& e = entries_[at];
        const auto symbol = static_cast<uint8_t>(at & 0xff);
        const std::size_t slot = slotOf(at, e.move);
        Sweep& s = sweeps_[slot];
        Gathered& g = gathered[slot];
        if (g.count == 0) {
            s = {{}, 0, e.cell, false, e.ticks, static_cast<uint8_t>(e.calls)};
        } else {
            g.uniform = g.uniform && s.ticks == e.ticks && s.calls == e.calls;
            g.sameWrite = g.sameWrite && s.write == e.cell;
        }
        g.unchanged = g.unchanged && e.cell == symbol;
        if (g.count < 4) s.symbols[g.count] = symbol * kEveryByte;
        ++g.count;
    }
    for (std::size_t slot = 0; slot < sweeps_.size(); ++slot) {
        Sweep& s = sweeps_[slot];
        const Gathered& g = gathered[slot];
        if (g.count == 0) continue;
        if (g.count > 4 || !g.uniform || !(g.sameWrite || g.unchanged)) {
            s.ticks = 0;
            continue;
        }
        for (int i = g.count; i < 4; ++i) s.symbols[i] = s.symbols[0];
        s.count = static_cast<uint8_t>(g.count);
        s.writes = !g.unchanged;
    }
    for (const std::size_t at : filled)
        if (loops(at) && sweeps_[slotOf(at, entries_[at].move)].ticks != 0) entries_[at].sweeps = 1;
}

}  // namespace turing
