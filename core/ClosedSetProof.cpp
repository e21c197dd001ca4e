#include "core/ClosedSetProof.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/WholeStep.h"

namespace turing {
namespace {

constexpr int kMostHalfWidth = 6;

// Stretches are written from the window's edge outwards: the n cells next
// to the head first, then the one beyond them.
enum Side { kLow = 0, kHigh = 1 };

class ClosedSetSearch {
public:
    ClosedSetSearch(const Machine& m, int half, uint64_t& budget)
        : machine_(m), half_(static_cast<std::size_t>(half)), budget_(budget) {}

    bool closes() {
        if (!seed()) return false;
        while (!pending_.empty()) {
            const std::string config = std::move(pending_.back());
            pending_.pop_back();
            if (!expand(config)) return false;
        }
        return true;
    }

private:
    // A configuration's key: its state's four bytes, then its 2n + 1 cells
    // from the lowest offset, the head in the middle.
    static constexpr std::size_t kStateBytes = sizeof(int32_t);

    int32_t stateOf(const std::string& config) const {
        int32_t state = 0;
        std::memcpy(&state, config.data(), kStateBytes);
        return state;
    }
    std::string configOf(int32_t state, std::string_view cells) const {
        std::string config(kStateBytes, '\0');
        std::memcpy(config.data(), &state, kStateBytes);
        config.append(cells);
        return config;
    }

    bool spend() {
        if (budget_ == 0) return false;
        --budget_;
        return true;
    }

    bool seed() {
        const Machine& m = machine_;
        const int64_t head = m.HeadCellOffset();
        const std::string_view tape = m.Tape.view();
        const auto firstMark = static_cast<int64_t>(tape.find_first_not_of(kBlank));
        const auto lastMark = static_cast<int64_t>(tape.find_last_not_of(kBlank));
        const bool marked = tape.find_first_not_of(kBlank) != std::string_view::npos;
        const auto n = static_cast<int64_t>(half_);
        // Beyond the marks every stretch is blank: one of them stands for all.
        const int64_t lowEnd = marked ? std::min(firstMark, head) - n - 1 : head - n - 1;
        const int64_t highEnd = marked ? std::max(lastMark, head) + n + 1 : head + n + 1;
        for (int64_t top = head - 1; top >= lowEnd; --top) {
            std::string stretch;
            for (int64_t x = top; x >= top - n; --x) stretch += m.Tape.at(x);
            if (!spend()) return false;
            addStretch(kLow, stretch);
        }
        for (int64_t top = head + 1; top <= highEnd; ++top) {
            std::string stretch;
            for (int64_t x = top; x <= top + n; ++x) stretch += m.Tape.at(x);
            if (!spend()) return false;
            addStretch(kHigh, stretch);
        }
        std::string cells;
        for (int64_t x = head - n; x <= head + n; ++x) cells += m.Tape.at(x);
        add(configOf(m.CurState, cells));
        return true;
    }

    void add(std::string config) {
        if (seen_.insert(config).second) pending_.push_back(std::move(config));
    }

    // The window's n cells on `side` next to the head, from the head outwards.
    std::string windowOf(std::string_view cells, Side side) const {
        std::string window;
        for (std::size_t i = 1; i <= half_; ++i) window += side == kLow ? cells[half_ - i] : cells[half_ + i];
        return window;
    }

    void addStretch(Side side, const std::string& stretch) {
        if (!stretches_[side].insert(stretch).second) return;
        const std::string window = stretch.substr(0, half_);
        const char beyond = stretch[half_];
        beyond_[side][window] += beyond;
        const auto waiting = waiting_[side].find(window);
        if (waiting == waiting_[side].end()) return;
        // Copied: adding successors may add waiters for this window.
        const std::vector<std::string> configs = waiting->second;
        for (const std::string& config : configs) moveOnto(config, beyond);
    }

    // The configuration after `config`'s step, whose move brings `beyond`
    // into the window at its far end.
    void moveOnto(const std::string& config, char beyond) {
        const WholeStep step = stepOf(config);
        std::string cells = config.substr(kStateBytes);
        cells[half_] = step.cell;
        if (step.move > 0) {
            cells.erase(0, 1);
            cells += beyond;
        } else {
            cells.pop_back();
            cells.insert(cells.begin(), beyond);
        }
        add(configOf(step.state, cells));
    }

    WholeStep stepOf(const std::string& config) const {
        const Machine& m = machine_;
        return WholeStepFrom(m.Rules, m.Rules.tried(m.RuleCount), stateOf(config), config[kStateBytes + half_]);
    }

    bool expand(const std::string& config) {
        if (!spend()) return false;
        const WholeStep step = stepOf(config);
        if (step.kind != WholeStep::Kind::Goes) return false;
        std::string cells = config.substr(kStateBytes);
        cells[half_] = step.cell;
        if (step.move == 0) {
            add(configOf(step.state, cells));
            return true;
        }
        // The head cell joins the side the head leaves; the side it moves
        // to gives up its nearest cell, and its window takes one from beyond.
        const Side behind = step.move > 0 ? kLow : kHigh;
        const Side ahead = step.move > 0 ? kHigh : kLow;
        std::string pushed(1, step.cell);
        pushed += windowOf(cells, behind);
        const std::string ahead_window = windowOf(cells, ahead);
        waiting_[ahead][ahead_window].push_back(config);
        addStretch(behind, pushed);
        const auto beyond = beyond_[ahead].find(ahead_window);
        if (beyond == beyond_[ahead].end()) return true;
        const std::string symbols = beyond->second;
        for (const char symbol : symbols) moveOnto(config, symbol);
        return true;
    }

    const Machine& machine_;
    std::size_t half_;
    uint64_t& budget_;
    std::unordered_set<std::string> seen_;
    std::vector<std::string> pending_;
    std::unordered_set<std::string> stretches_[2];
    std::unordered_map<std::string, std::string> beyond_[2];  // window -> the symbols found beyond it
    std::unordered_map<std::string, std::vector<std::string>> waiting_[2];
};

}  // namespace

std::optional<int> ProveClosedSet(const Machine& machine, uint64_t budget) {
    for (int half = 1; half <= kMostHalfWidth && budget > 0; ++half) {
        ClosedSetSearch search(machine, half, budget);
        if (search.closes()) return 2 * half + 1;
    }
    return std::nullopt;
}

}  // namespace turing
