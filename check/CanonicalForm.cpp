#include "check/CanonicalForm.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace turing::check {

namespace {

// Pairings voted from each first pairing, each from the one before.
constexpr int kVotingRounds = 2;
// The look-alike pairing compares every state with every other up to this many pairs.
constexpr int64_t kMostLookalikePairs = 4096;

// The rules at 1..last by state, symbol (as a byte) and position, so that
// the rules a step tries are found without the table's own index, which
// would stay built, and held, for every program of a class.
class RulesByKey {
public:
    RulesByKey(const RuleTable& rules, std::size_t last) {
        keys_.reserve(last);
        for (std::size_t p = 1; p <= last; ++p) keys_.push_back({rules[p].FromState, Byte(rules[p].Symbol), p});
        std::sort(keys_.begin(), keys_.end());
    }

    // The first position after `after` of a rule for the state and symbol, or 0.
    std::size_t firstAfter(int32_t state, uint8_t symbol, std::size_t after) const {
        const auto it = std::upper_bound(keys_.begin(), keys_.end(), Key{state, symbol, after});
        return it != keys_.end() && it->state == state && it->symbol == symbol ? it->position : 0;
    }

    // Calls `visit(symbol, first position)` for each symbol a rule of the state reads, in byte order.
    template <typename Visit>
    void eachSymbol(int32_t state, Visit&& visit) const {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), Key{state, 0, 0});
        for (; it != keys_.end() && it->state == state; ++it)
            if (it == keys_.begin() || std::prev(it)->state != state || std::prev(it)->symbol != it->symbol)
                visit(it->symbol, it->position);
    }

    static uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

private:
    struct Key {
        int32_t state;
        uint8_t symbol;
        std::size_t position;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    std::vector<Key> keys_;
};

// How the step goes on from the rule at `position` once it has applied, for
// every rule position at once: an "H" rule hands the step to the first rule
// after it for its new state and the same symbol, so each position needs
// only the positions after it, and a table of n rules costs n look-ups.
struct Ending {
    StepKind kind = StepKind::StateOnly;
    uint8_t write = 0;
    int32_t next = 0;
};

std::vector<Ending> EndingsFrom(const RuleTable& rules, const RulesByKey& keys, std::size_t last) {
    std::vector<Ending> endings(last + 1);
    for (std::size_t p = last; p >= 1; --p) {
        const TRule& rule = rules[p];
        Ending& ending = endings[p];
        ending.next = rule.ToState;
        switch (rule.Action) {
        case kActionLeft: ending.kind = StepKind::Left; break;
        case kActionRight: ending.kind = StepKind::Right; break;
        case kActionHold:
            if (p == last) break;
            if (rule.ToState == 0) {
                ending.kind = StepKind::Halts;
                break;
            }
            if (const std::size_t after = keys.firstAfter(rule.ToState, RulesByKey::Byte(rule.Symbol), p); after != 0)
                ending = endings[after];
            break;
        default: ending.kind = StepKind::Write; ending.write = RulesByKey::Byte(rule.Action);
        }
    }
    return endings;
}

// The steps of one state of a form.
std::span<const CanonicalStep> StepsOf(const CanonicalForm& form, int32_t state) {
    const auto s = static_cast<std::size_t>(state);
    return std::span(form.steps).subspan(form.starts[s - 1], form.starts[s] - form.starts[s - 1]);
}

// Calls `both(x, y)` for the steps of two states that read the same symbol.
template <typename Both>
void SameSymbols(std::span<const CanonicalStep> a, std::span<const CanonicalStep> b, Both&& both) {
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i].symbol < b[j].symbol) {
            ++i;
        } else if (b[j].symbol < a[i].symbol) {
            ++j;
        } else {
            both(a[i++], b[j++]);
        }
    }
}

bool SameDoing(const CanonicalStep& x, const CanonicalStep& y) { return x.kind == y.kind && x.write == y.write; }

// How many items two sorted lists share.
std::size_t CommonCount(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::size_t common = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] < b[j]) {
            ++i;
        } else if (b[j] < a[i]) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    return common;
}

// Two forms side by side with a pairing of their states.
class FormPair {
public:
    FormPair(const CanonicalForm& a, const CanonicalForm& b) : a_(a), b_(b) {}

    // Pairs the states as a walk of both from state 1 meets them.
    std::vector<int32_t> walkedPairing() const {
        std::vector<int32_t> toB(static_cast<std::size_t>(a_.states) + 1, 0);
        std::vector<bool> takenB(static_cast<std::size_t>(b_.states) + 1, false);
        std::vector<std::pair<int32_t, int32_t>> queue;
        auto pair = [&](int32_t x, int32_t y) {
            toB[static_cast<std::size_t>(x)] = y;
            takenB[static_cast<std::size_t>(y)] = true;
            queue.emplace_back(x, y);
        };
        if (a_.states > 0 && b_.states > 0) pair(1, 1);
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const auto [x, y] = queue[next];
            SameSymbols(StepsOf(a_, x), StepsOf(b_, y), [&](const CanonicalStep& sa, const CanonicalStep& sb) {
                if (sa.next != 0 && sb.next != 0 && toB[static_cast<std::size_t>(sa.next)] == 0 &&
                    !takenB[static_cast<std::size_t>(sb.next)])
                    pair(sa.next, sb.next);
            });
        }
        return toB;
    }

    // Pairs the states that the steps of paired states, doing the same,
    // lead to most often, so one step that goes elsewhere does not mislead.
    std::vector<int32_t> votedPairing(const std::vector<int32_t>& toB) const {
        std::vector<std::pair<int32_t, int32_t>> votes;
        forPaired(toB, [&](const CanonicalStep& sa, const CanonicalStep& sb) {
            if (SameDoing(sa, sb) && sa.next != 0 && sb.next != 0) votes.emplace_back(sa.next, sb.next);
        });
        std::sort(votes.begin(), votes.end());
        std::vector<Candidate> ranked;
        for (std::size_t i = 0; i < votes.size();) {
            std::size_t j = i;
            while (j < votes.size() && votes[j] == votes[i]) ++j;
            ranked.push_back({j - i, votes[i].first, votes[i].second});
            i = j;
        }
        return greedyPairing(ranked);
    }

    // Pairs the states whose own steps look most alike, whatever the walk
    // met first; for forms of a few states, as it compares every pair.
    std::optional<std::vector<int32_t>> lookalikePairing() const {
        if (static_cast<int64_t>(a_.states) * b_.states > kMostLookalikePairs) return std::nullopt;
        const std::vector<std::vector<uint32_t>> looksA = looks(a_);
        const std::vector<std::vector<uint32_t>> looksB = looks(b_);
        std::vector<Candidate> ranked;
        for (int32_t x = 1; x <= a_.states; ++x)
            for (int32_t y = 1; y <= b_.states; ++y) {
                const std::size_t common =
                    CommonCount(looksA[static_cast<std::size_t>(x)], looksB[static_cast<std::size_t>(y)]);
                if (common > 0) ranked.push_back({common, x, y});
            }
        return greedyPairing(ranked);
    }

    // Steps changed, added or removed under a pairing.
    std::size_t apart(const std::vector<int32_t>& toB) const {
        std::size_t same = 0;
        std::size_t changed = 0;
        forPaired(toB, [&](const CanonicalStep& sa, const CanonicalStep& sb) {
            const bool sameNext =
                sa.next == 0 ? sb.next == 0 : sb.next != 0 && toB[static_cast<std::size_t>(sa.next)] == sb.next;
            ++(SameDoing(sa, sb) && sameNext ? same : changed);
        });
        return a_.steps.size() + b_.steps.size() - 2 * same - changed;
    }

private:
    struct Candidate {
        std::size_t score;
        int32_t a;
        int32_t b;
    };

    // State 1 with state 1, then the candidates best first, each state once.
    std::vector<int32_t> greedyPairing(std::vector<Candidate> ranked) const {
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Candidate& p, const Candidate& q) { return p.score > q.score; });
        std::vector<int32_t> toB(static_cast<std::size_t>(a_.states) + 1, 0);
        std::vector<bool> takenB(static_cast<std::size_t>(b_.states) + 1, false);
        if (a_.states > 0 && b_.states > 0) {
            toB[1] = 1;
            takenB[1] = true;
        }
        for (const Candidate& c : ranked) {
            if (toB[static_cast<std::size_t>(c.a)] != 0 || takenB[static_cast<std::size_t>(c.b)]) continue;
            toB[static_cast<std::size_t>(c.a)] = c.b;
            takenB[static_cast<std::size_t>(c.b)] = true;
        }
        return toB;
    }

    // Per state its steps as they look without the numbers of other
    // states: symbol, what it does, and whether it stays or halts.
    static std::vector<std::vector<uint32_t>> looks(const CanonicalForm& form) {
        std::vector<std::vector<uint32_t>> looks(static_cast<std::size_t>(form.states) + 1);
        for (int32_t x = 1; x <= form.states; ++x) {
            std::vector<uint32_t>& look = looks[static_cast<std::size_t>(x)];
            for (const CanonicalStep& step : StepsOf(form, x))
                look.push_back(step.symbol | static_cast<uint32_t>(step.kind) << 8 |
                               static_cast<uint32_t>(step.write) << 16 | (step.next == x ? 1u << 24 : 0u) |
                               (step.next == 0 ? 1u << 25 : 0u));
            std::sort(look.begin(), look.end());
        }
        return looks;
    }

    template <typename Both>
    void forPaired(const std::vector<int32_t>& toB, Both&& both) const {
        for (int32_t x = 1; x <= a_.states; ++x)
            if (const int32_t y = toB[static_cast<std::size_t>(x)]; y != 0)
                SameSymbols(StepsOf(a_, x), StepsOf(b_, y), both);
    }

    const CanonicalForm& a_;
    const CanonicalForm& b_;
};

}  // namespace

CanonicalForm CanonicalFormOf(const Machine& machine) {
    CanonicalForm form;
    const int64_t tried = machine.Rules.tried(machine.RuleCount);
    if (tried <= 0) return form;
    const auto last = static_cast<std::size_t>(tried);
    const RulesByKey keys(machine.Rules, last);
    const std::vector<Ending> endings = EndingsFrom(machine.Rules, keys, last);
    std::unordered_map<int32_t, int32_t> numbers = {{0, 0}};
    std::vector<int32_t> order;
    auto number = [&](int32_t state) {
        const auto [it, added] = numbers.emplace(state, static_cast<int32_t>(order.size()) + 1);
        if (added) order.push_back(state);
        return it->second;
    };
    number(1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        keys.eachSymbol(order[i], [&](uint8_t symbol, std::size_t first) {
            const Ending& ending = endings[first];
            const int32_t next = ending.kind == StepKind::Halts ? 0 : number(ending.next);
            form.steps.push_back({static_cast<int32_t>(i) + 1, symbol, ending.kind, ending.write, next});
        });
    }
    form.states = static_cast<int32_t>(order.size());
    form.starts.assign(order.size() + 1, 0);
    for (const CanonicalStep& step : form.steps) ++form.starts[static_cast<std::size_t>(step.state)];
    for (std::size_t s = 1; s < form.starts.size(); ++s) form.starts[s] += form.starts[s - 1];
    return form;
}

std::size_t FormHash(const CanonicalForm& form) {
    uint64_t hash = 1469598103934665603u;
    auto mix = [&](uint64_t value) { hash = (hash ^ value) * 1099511628211u; };
    for (const CanonicalStep& step : form.steps) {
        mix(static_cast<uint32_t>(step.state));
        mix(step.symbol | static_cast<uint64_t>(step.kind) << 8 | static_cast<uint64_t>(step.write) << 16);
        mix(static_cast<uint32_t>(step.next));
    }
    return static_cast<std::size_t>(hash);
}

std::size_t StepsApart(const CanonicalForm& a, const CanonicalForm& b, std::size_t limit) {
    const std::size_t bigger = std::max(a.steps.size(), b.steps.size());
    const std::size_t smaller = std::min(a.steps.size(), b.steps.size());
    if (bigger - smaller > limit) return limit + 1;
    const FormPair forms(a, b);
    // The pairings in turn, until one finds the forms within the limit.
    std::size_t best = limit + 1;
    auto tryFrom = [&](std::vector<int32_t> pairing) {
        best = std::min(best, forms.apart(pairing));
        for (int round = 0; round < kVotingRounds && best > limit; ++round) {
            pairing = forms.votedPairing(pairing);
            best = std::min(best, forms.apart(pairing));
        }
    };
    tryFrom(forms.walkedPairing());
    if (best > limit)
        if (std::optional<std::vector<int32_t>> lookalike = forms.lookalikePairing()) tryFrom(std::move(*lookalike));
    return std::min(best, limit + 1);
}

}  // namespace turing::check
