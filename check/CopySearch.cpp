#include "check/CopySearch.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace turing::check {

namespace {

// One structure of the class and the programs that have it.
struct Distinct {
    const CanonicalForm* form = nullptr;
    std::vector<std::size_t> programs;
    std::vector<uint32_t> labels;  // each step's symbol, what it does and whether it stays or halts, sorted
};

std::vector<uint32_t> LabelsOf(const CanonicalForm& form) {
    std::vector<uint32_t> labels;
    labels.reserve(form.steps.size());
    for (const CanonicalStep& step : form.steps)
        labels.push_back(step.symbol | static_cast<uint32_t>(step.kind) << 8 | static_cast<uint32_t>(step.write) << 16 |
                         (step.next == step.state ? 1u << 24 : 0u) | (step.next == 0 ? 1u << 25 : 0u));
    std::sort(labels.begin(), labels.end());
    return labels;
}

Distinct DistinctOf(const CanonicalForm& form) { return {&form, {}, LabelsOf(form)}; }

// Whether two forms can share `needed` steps under any pairing of their
// states: a step shared reads and does the same, and stays in its state or
// halts in both or in neither. Cheap, and it rules out most pairs before
// their states are paired.
bool CanShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::size_t needed) {
    std::size_t common = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (common + std::min(a.size() - i, b.size() - j) < needed) return false;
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
    return common >= needed;
}

// How many steps apart two different forms are when they are near-copies.
std::optional<std::size_t> NearApart(const Distinct& a, const Distinct& b) {
    const std::size_t limit = NearLimit(*a.form, *b.form);
    if (limit == 0) return std::nullopt;
    const std::size_t bigger = std::max(a.labels.size(), b.labels.size());
    if (bigger - std::min(a.labels.size(), b.labels.size()) > limit) return std::nullopt;
    if (!CanShare(a.labels, b.labels, bigger - limit)) return std::nullopt;
    const std::size_t apart = StepsApart(*a.form, *b.form, limit);
    return apart <= limit ? std::optional(apart) : std::nullopt;
}

struct Link {
    std::size_t a = 0;
    std::size_t b = 0;
    std::size_t apart = 0;
};

// The near-copies among the structures, compared only with those close to them in size.
std::vector<Link> NearLinks(const std::vector<Distinct>& distinct) {
    std::vector<std::size_t> bySize(distinct.size());
    std::iota(bySize.begin(), bySize.end(), std::size_t{0});
    const auto size = [&](std::size_t d) { return distinct[d].labels.size(); };
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t x, std::size_t y) { return size(x) < size(y); });
    std::vector<Link> links;
    for (std::size_t x = 0; x < bySize.size(); ++x)
        for (std::size_t y = x + 1; y < bySize.size() && size(bySize[y]) - size(bySize[x]) <= kNearSteps; ++y)
            if (const auto apart = NearApart(distinct[bySize[x]], distinct[bySize[y]]))
                links.push_back({std::min(bySize[x], bySize[y]), std::max(bySize[x], bySize[y]), *apart});
    return links;
}

std::size_t Root(std::vector<std::size_t>& parent, std::size_t d) {
    while (parent[d] != d) d = parent[d] = parent[parent[d]];
    return d;
}

}  // namespace

std::size_t NearLimit(const CanonicalForm& a, const CanonicalForm& b) {
    return std::min(kNearSteps, std::min(a.steps.size(), b.steps.size()) / kNearShare);
}

std::vector<CopyGroup> FindCopies(const std::vector<std::optional<CanonicalForm>>& programs,
                                  const std::vector<CanonicalForm>& references) {
    std::vector<Distinct> distinct;
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    std::size_t loaded = 0;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!programs[i]) continue;
        ++loaded;
        const CanonicalForm& form = *programs[i];
        if (form.steps.size() < kFewestCopySteps || form.steps.size() > kMostCopySteps) continue;
        std::vector<std::size_t>& alike = byHash[FormHash(form)];
        const auto same =
            std::find_if(alike.begin(), alike.end(), [&](std::size_t d) { return *distinct[d].form == form; });
        if (same != alike.end()) {
            distinct[*same].programs.push_back(i);
            continue;
        }
        alike.push_back(distinct.size());
        distinct.push_back(DistinctOf(form));
        distinct.back().programs.push_back(i);
    }
    const std::vector<Link> links = NearLinks(distinct);

    std::vector<bool> explained(distinct.size(), false);
    for (const CanonicalForm& reference : references) {
        const Distinct ref = DistinctOf(reference);
        for (std::size_t d = 0; d < distinct.size(); ++d)
            if (*distinct[d].form == reference || NearApart(distinct[d], ref)) explained[d] = true;
    }
    // The programs that have each structure or are near it.
    std::vector<std::size_t> around(distinct.size());
    for (std::size_t d = 0; d < distinct.size(); ++d) around[d] = distinct[d].programs.size();
    for (const Link& link : links) {
        around[link.a] += distinct[link.b].programs.size();
        around[link.b] += distinct[link.a].programs.size();
    }
    const auto common = [&](std::size_t d) { return around[d] >= kFewestCommon && around[d] * 10 > loaded; };
    for (std::size_t d = 0; d < distinct.size(); ++d)
        if (common(d)) explained[d] = true;
    for (const Link& link : links)
        if (common(link.a) || common(link.b)) explained[link.a] = explained[link.b] = true;

    std::vector<std::size_t> parent(distinct.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (const Link& link : links)
        if (!explained[link.a] && !explained[link.b]) parent[Root(parent, link.a)] = Root(parent, link.b);
    std::vector<std::size_t> apart(distinct.size(), 0);
    for (const Link& link : links) {
        if (explained[link.a] || explained[link.b]) continue;
        std::size_t& most = apart[Root(parent, link.a)];
        most = std::max(most, link.apart);
    }
    std::unordered_map<std::size_t, CopyGroup> byRoot;
    for (std::size_t d = 0; d < distinct.size(); ++d) {
        if (explained[d]) continue;
        CopyGroup& group = byRoot[Root(parent, d)];
        group.members.insert(group.members.end(), distinct[d].programs.begin(), distinct[d].programs.end());
    }
    std::vector<CopyGroup> groups;
    for (auto& [root, group] : byRoot) {
        if (group.members.size() < 2) continue;
        std::sort(group.members.begin(), group.members.end());
        group.stepsApart = apart[root];
        groups.push_back(std::move(group));
    }
    std::sort(groups.begin(), groups.end(),
              [](const CopyGroup& x, const CopyGroup& y) { return x.members.front() < y.members.front(); });
    return groups;
}

}  // namespace turing::check
