#include "workbench/Breakpoints.h"

#include <climits>

namespace turing::workbench {

namespace {

// The state a fenced rule is moved to: no step is ever in it.
constexpr int32_t kNowhere = INT32_MIN;

}  // namespace

void Breakpoints::setRule(std::size_t position, bool on) {
    if (on) rules_.insert(position);
    else rules_.erase(position);
}

void Breakpoints::setState(int32_t state, bool on) {
    if (on) states_.insert(state);
    else states_.erase(state);
}

Breakpoints::Hit Breakpoints::ahead(const Machine& m) const {
    if (m.Moving || !m.Running) return {};
    if (states_.contains(m.CurState)) return {Stop::State, 0};
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (rules_.empty() || n <= 0) return {};
    std::size_t hit = 0;
    m.Rules.walkStep(m.CurState, m.HeadCell(), static_cast<std::size_t>(n), [this, &hit](std::size_t i) {
        if (rules_.contains(i)) hit = i;
        return hit == 0;
    });
    if (hit == 0) return {};
    return {Stop::Rule, hit};
}

std::optional<Machine> Breakpoints::fencedCopy(const Machine& m) const {
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (n <= 0 || states_.contains(0)) return std::nullopt;
    const auto last = static_cast<std::size_t>(n);
    const auto fenced = [this, &m](std::size_t i) {
        return rules_.contains(i) || states_.contains(m.Rules[i].FromState);
    };
    std::set<int32_t> fencedFrom;
    for (std::size_t i = 1; i <= last; ++i)
        if (fenced(i)) fencedFrom.insert(m.Rules[i].FromState);
    for (std::size_t i = 1; i <= last; ++i) {
        const TRule& rule = m.Rules[i];
        if (rule.FromState == kNowhere || rule.ToState == kNowhere) return std::nullopt;
        if (rule.Action == kActionHold && fencedFrom.contains(rule.ToState)) return std::nullopt;
    }
    for (const std::size_t i : rules_) {
        if (i > last) continue;
        for (std::size_t j = i + 1; j <= last; ++j)
            if (!fenced(j) && m.Rules[j].FromState == m.Rules[i].FromState && m.Rules[j].Symbol == m.Rules[i].Symbol)
                return std::nullopt;
    }
    Machine copy = m;
    copy.View = nullptr;
    copy.AppliedRules = nullptr;
    for (std::size_t i = 1; i <= last; ++i) {
        if (!fenced(i)) continue;
        TRule rule = m.Rules[i];
        rule.FromState = kNowhere;
        copy.Rules.set(i, rule);
    }
    return copy;
}

}  // namespace turing::workbench
