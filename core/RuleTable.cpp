/*
 * Indexes the rules with a counting sort and searches the result. Edits only mark the index stale;
 * findFirst rebuilds it before its next look-up. One array holds rule positions grouped by (state,
 * symbol), ascending within a group; low states find their group by offset, the others through a
 * hash map.
 */
#include "core/RuleTable.h"

#include <algorithm>

namespace turing {

void RuleTable::resize(std::size_t n) {
    entries_.resize(n);
    changed();
}

void RuleTable::set(std::size_t i, const TRule& rule) {
    // at() throws on a bad index before anything is changed or marked stale.
    entries_.at(i) = rule;
    changed();
}

void RuleTable::assign(std::vector<TRule> entries) {
    entries_ = std::move(entries);
    changed();
}

void RuleTable::rebuildIndex() const {
    denseStates_ = 0;
    for (std::size_t p = 1; p < entries_.size(); ++p) {
        const int32_t state = entries_[p].FromState;
        // States 1, 3 and 700 give denseStates_ 4, so 1024 keys; 700 and negative states go to the
        // hash map.
        if (state >= denseStates_ && state < kDenseStates) denseStates_ = state + 1;
    }
    const std::size_t denseKeys = static_cast<std::size_t>(denseStates_) * 256;
    denseStart_.assign(denseKeys + 1, 0);
    sparse_.clear();
    positions_.clear();

    std::unordered_map<uint64_t, std::vector<uint32_t>> sparseLists;
    for (std::size_t p = 1; p < entries_.size(); ++p) {
        const TRule& r = entries_[p];
        if (r.FromState >= 0 && r.FromState < denseStates_)
            ++denseStart_[static_cast<std::size_t>(r.FromState) * 256 + static_cast<uint8_t>(r.Symbol) + 1];
        else sparseLists[key(r.FromState, r.Symbol)].push_back(static_cast<uint32_t>(p));
    }
    // Counts were stored one slot up, so summing yields start offsets: counts 2, 0, 3 become 0, 2,
    // 2, 5.
    for (std::size_t k = 0; k < denseKeys; ++k) denseStart_[k + 1] += denseStart_[k];

    positions_.resize(denseStart_[denseKeys]);
    // Write cursors, kept apart because denseStart_ must still hold the starts afterwards.
    std::vector<uint32_t> fill(denseStart_.begin(), denseStart_.end() - 1);
    for (std::size_t p = 1; p < entries_.size(); ++p) {
        const TRule& r = entries_[p];
        if (r.FromState >= 0 && r.FromState < denseStates_)
            positions_[fill[static_cast<std::size_t>(r.FromState) * 256 + static_cast<uint8_t>(r.Symbol)]++] =
                static_cast<uint32_t>(p);
    }
    denseFirst_.resize(denseKeys);
    for (std::size_t k = 0; k < denseKeys; ++k)
        denseFirst_[k] = denseStart_[k] == denseStart_[k + 1] ? 0 : positions_[denseStart_[k]];
    // Appended behind the dense groups, so their offsets stay valid.
    for (auto& [k, list] : sparseLists) {
        const auto begin = static_cast<uint32_t>(positions_.size());
        positions_.insert(positions_.end(), list.begin(), list.end());
        sparse_.emplace(k, std::make_pair(begin, static_cast<uint32_t>(positions_.size())));
    }
    indexStale_ = false;
}

// Needs a fresh index, which findFirst ensures. For positions 2, 5, 9 and last 8, from 3 gives 5,
// but from 6 reaches 9 and gives 0.
std::size_t RuleTable::findFirstAfter(int32_t state, char symbol, std::size_t from, std::size_t last) const {
    uint32_t begin = 0;
    uint32_t end = 0;
    if (state >= 0 && state < denseStates_) {
        const std::size_t k = static_cast<std::size_t>(state) * 256 + static_cast<uint8_t>(symbol);
        begin = denseStart_[k];
        end = denseStart_[k + 1];
    } else {
        const auto it = sparse_.find(key(state, symbol));
        if (it == sparse_.end()) return 0;
        std::tie(begin, end) = it->second;
    }
    const uint32_t* first = positions_.data() + begin;
    const uint32_t* stop = positions_.data() + end;
    // Lists are short in practice; search only long ones.
    if (stop - first > 8) first = std::lower_bound(first, stop, static_cast<uint32_t>(from));
    while (first != stop && *first < from) ++first;
    if (first == stop || *first > last) return 0;
    return *first;
}

}  // namespace turing
