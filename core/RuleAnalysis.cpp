#include "core/RuleAnalysis.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

namespace turing {

namespace {

// Within one step the head symbol never changes, so each symbol's rules are
// looked at alone. A step is a scan: from a position, in a state, it applies
// the first rule of that state at or after the position; an "H" rule then
// goes on from the next position in its new state. The analysis follows every
// scan that can start (any state, from the top) and every scan an "H" rule
// goes on with, and marks the rules they apply.
void MarkApplicable(const RuleTable& rules, const std::vector<std::size_t>& positions, std::vector<bool>& canApply) {
    std::map<int32_t, std::vector<std::size_t>> byState;  // state -> indices into positions, ascending
    for (std::size_t k = 0; k < positions.size(); ++k) byState[rules[positions[k]].FromState].push_back(k);

    std::vector<std::pair<std::size_t, int32_t>> pending;  // (index to scan from, state)
    std::set<std::pair<std::size_t, int32_t>> seen;
    auto visit = [&](std::size_t from, int32_t state) {
        if (seen.insert({from, state}).second) pending.emplace_back(from, state);
    };
    for (const auto& entry : byState) visit(0, entry.first);
    while (!pending.empty()) {
        const auto [from, state] = pending.back();
        pending.pop_back();
        if (state == 0) continue;  // the stop test comes before any match
        const auto found = byState.find(state);
        if (found == byState.end()) continue;
        const std::vector<std::size_t>& own = found->second;
        const auto next = std::lower_bound(own.begin(), own.end(), from);
        if (next == own.end()) continue;
        const TRule& rule = rules[positions[*next]];
        canApply[positions[*next]] = true;
        if (rule.Action == kActionHold) visit(*next + 1, rule.ToState);
    }
}

}  // namespace

RuleAnalysis AnalyseRules(const RuleTable& rules, int32_t ruleCount) {
    const int64_t n = std::max<int64_t>(0, rules.tried(ruleCount));
    const auto last = static_cast<std::size_t>(n);
    RuleAnalysis analysis;
    analysis.canApply.assign(last + 1, false);

    std::map<unsigned char, std::vector<std::size_t>> bySymbol;
    std::unordered_set<int32_t> withRules;
    for (std::size_t p = 1; p <= last; ++p) {
        bySymbol[static_cast<unsigned char>(rules[p].Symbol)].push_back(p);
        withRules.insert(rules[p].FromState);
    }
    for (const auto& entry : bySymbol) MarkApplicable(rules, entry.second, analysis.canApply);

    std::set<int32_t> deadEnds;
    for (std::size_t p = 1; p <= last; ++p) {
        const int32_t to = rules[p].ToState;
        if (to != 0 && !withRules.contains(to)) deadEnds.insert(to);
        if (to == 0 && analysis.canApply[p]) analysis.entersHalt = true;
    }
    analysis.deadEnds.assign(deadEnds.begin(), deadEnds.end());
    return analysis;
}

}  // namespace turing
