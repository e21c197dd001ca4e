#include "core/BouncerProof.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/WholeStep.h"

namespace turing {
namespace {

constexpr std::size_t kLongestWord = 6;
// A bouncer's tape reads as a few blocks and cells: longer readings, and
// tapes too long to read at each record, are not tried.
constexpr std::size_t kMostItems = 256;
constexpr int64_t kLongestTape = 1 << 14;
// Records tried, and the steps a play or one crossing of a word may take.
constexpr int kMostTries = 32;
constexpr uint64_t kPlaySteps = 4000;
constexpr uint64_t kCrossingSteps = 1000;

// A cell of the symbolic tape: a literal symbol, or a block of copies of a word.
struct Item {
    char cell = kBlank;
    int block = -1;
    friend bool operator==(const Item&, const Item&) = default;
};

// `extra` copies more than the n >= 1 the play started with.
struct Block {
    std::string word;
    int64_t extra = 0;
};

struct SymbolicTape {
    std::vector<Item> items;
    std::vector<Block> blocks;
    std::size_t head = 0;
    int32_t state = 0;
};

class SymbolicPlay {
public:
    SymbolicPlay(const Machine& m, uint64_t& budget) : machine_(m), budget_(budget) {}

    // The growth each pass, when the play from `start` comes back to it.
    std::optional<std::string> closes(SymbolicTape start) {
        normalize(start);
        // Copies joined on the way in count among the n >= 1 of the start.
        for (Block& block : start.blocks) block.extra = 0;
        SymbolicTape tape = start;
        // A pass crosses each item a few times: a guess that takes longer is wrong.
        const uint64_t most = std::min<uint64_t>(kPlaySteps, 64 + 16 * start.items.size());
        for (uint64_t played = 0; played < most; ++played) {
            if (!spend()) return std::nullopt;
            const WholeStep step = stepOf(tape.state, tape.items[tape.head].cell);
            if (step.kind != WholeStep::Kind::Goes) return std::nullopt;
            tape.items[tape.head].cell = step.cell;
            tape.state = step.state;
            if (step.move != 0 && !move(tape, step.move)) return std::nullopt;
            normalize(tape);
            if (sameShape(tape, start)) return growthOf(tape);
        }
        return std::nullopt;
    }

private:
    bool spend() {
        if (budget_ == 0) return false;
        --budget_;
        return true;
    }

    WholeStep stepOf(int32_t state, char cell) const {
        return WholeStepFrom(machine_.Rules, machine_.Rules.tried(machine_.RuleCount), state, cell);
    }

    // One copy of `word` crossed from the side the head enters by moving
    // `move`: whether it leaves at the far side in the state it came in,
    // with the copy as that leaves it.
    bool crossesAlike(std::string& word, int8_t move, int32_t state) {
        int32_t now = state;
        auto at = move > 0 ? std::ptrdiff_t{0} : static_cast<std::ptrdiff_t>(word.size()) - 1;
        for (uint64_t i = 0; i < kCrossingSteps; ++i) {
            if (!spend()) return false;
            const WholeStep step = stepOf(now, word[static_cast<std::size_t>(at)]);
            if (step.kind != WholeStep::Kind::Goes) return false;
            word[static_cast<std::size_t>(at)] = step.cell;
            now = step.state;
            at += step.move;
            if (at < 0 || at >= static_cast<std::ptrdiff_t>(word.size())) return now == state && (at < 0) == (move < 0);
        }
        return false;
    }

    // Moves the head one item on, across whole blocks where every copy is
    // crossed alike, else into the nearest copy taken out of its block.
    bool move(SymbolicTape& tape, int8_t move) {
        for (;;) {
            if (move < 0 && tape.head == 0) tape.items.insert(tape.items.begin(), Item{});
            else tape.head += move < 0 ? static_cast<std::size_t>(-1) : 1;
            if (tape.head == tape.items.size()) tape.items.push_back(Item{});
            const int index = tape.items[tape.head].block;
            if (index < 0) return true;
            Block& block = tape.blocks[static_cast<std::size_t>(index)];
            std::string crossed = block.word;
            if (crossesAlike(crossed, move, tape.state)) {
                block.word = crossed;
                continue;
            }
            // A copy must be there to take out for every n >= 1.
            if (block.extra < 0 || budget_ == 0) return false;
            --block.extra;
            std::vector<Item> copy;
            for (const char c : block.word) copy.push_back(Item{c, -1});
            const auto at = static_cast<std::ptrdiff_t>(tape.head) + (move > 0 ? 0 : 1);
            tape.items.insert(tape.items.begin() + at, copy.begin(), copy.end());
            if (move < 0) tape.head += copy.size();
            return true;
        }
    }

    // Whether the `n` literal items from `from` on, none the head, spell `word`.
    static bool spells(const SymbolicTape& tape, std::size_t from, const std::string& word) {
        if (from + word.size() > tape.items.size()) return false;
        if (tape.head >= from && tape.head < from + word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (tape.items[from + i].block >= 0 || tape.items[from + i].cell != word[i]) return false;
        return true;
    }

    // Copies of a block's word beside it join it; blanks at the ends go,
    // being the blank tape beyond them.
    static void normalize(SymbolicTape& tape) {
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < tape.items.size() && !joined; ++i) {
                if (tape.items[i].block < 0) continue;
                Block& block = tape.blocks[static_cast<std::size_t>(tape.items[i].block)];
                const std::size_t k = block.word.size();
                std::size_t from = 0;
                if (i >= k && spells(tape, i - k, block.word)) from = i - k;
                else if (spells(tape, i + 1, block.word)) from = i + 1;
                else continue;
                tape.items.erase(tape.items.begin() + static_cast<std::ptrdiff_t>(from),
                                 tape.items.begin() + static_cast<std::ptrdiff_t>(from + k));
                if (tape.head > from) tape.head -= k;
                ++block.extra;
                joined = true;
            }
        }
        while (tape.items.size() > 1 && tape.head > 0 && tape.items.front() == Item{}) {
            tape.items.erase(tape.items.begin());
            --tape.head;
        }
        while (tape.items.size() > 1 && tape.head + 1 < tape.items.size() && tape.items.back() == Item{})
            tape.items.pop_back();
    }

    static bool sameShape(const SymbolicTape& a, const SymbolicTape& start) {
        if (a.state != start.state || a.head != start.head || a.items != start.items) return false;
        for (std::size_t i = 0; i < a.blocks.size(); ++i)
            if (a.blocks[i].word != start.blocks[i].word || a.blocks[i].extra < 0) return false;
        return true;
    }

    static std::optional<std::string> growthOf(const SymbolicTape& tape) {
        std::string growth;
        for (const Item& item : tape.items) {
            if (item.block < 0) continue;
            const Block& block = tape.blocks[static_cast<std::size_t>(item.block)];
            for (int64_t i = 0; i < block.extra; ++i) growth += block.word;
        }
        // No growth is a cycle, the seeker's to find.
        if (growth.empty()) return std::nullopt;
        return growth;
    }

    const Machine& machine_;
    uint64_t& budget_;
};

int64_t HeadOf(const Machine& m) { return m.HeadCellOffset() - m.Tape.grownFront(); }

// The machine's tape read with runs of two or more copies of a word of
// `length` cells as blocks, the head's cell left literal; with length 0,
// of the shortest word that repeats where each run begins.
SymbolicTape Guess(const Machine& m, std::size_t length) {
    const std::string_view tape = m.Tape.view();
    const auto head = static_cast<int64_t>(m.HeadCellOffset());
    const auto firstMark = tape.find_first_not_of(kBlank);
    int64_t from = head;
    int64_t to = head;
    if (firstMark != std::string_view::npos) {
        from = std::min(from, static_cast<int64_t>(firstMark));
        to = std::max(to, static_cast<int64_t>(tape.find_last_not_of(kBlank)));
    }
    std::string cells;
    for (int64_t x = from; x <= to; ++x) cells += m.Tape.at(x);
    const auto at = static_cast<std::size_t>(head - from);
    SymbolicTape guess;
    guess.state = m.CurState;
    auto holdsHead = [&](std::size_t i, std::size_t n) { return at >= i && at < i + n; };
    auto copiesAt = [&](std::size_t i, std::size_t n) {
        const std::string_view word = std::string_view(cells).substr(i, n);
        std::size_t copies = 0;
        while (word.size() == n && i + (copies + 1) * n <= cells.size() &&
               std::string_view(cells).substr(i + copies * n, n) == word && !holdsHead(i + copies * n, n))
            ++copies;
        return copies;
    };
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t n = length;
        for (std::size_t shortest = 1; n == 0 && shortest <= kLongestWord; ++shortest)
            if (copiesAt(i, shortest) >= 2) n = shortest;
        const std::size_t copies = n == 0 ? 0 : copiesAt(i, n);
        const std::string_view word = std::string_view(cells).substr(i, n);
        if (copies >= 2) {
            guess.items.push_back(Item{kBlank, static_cast<int>(guess.blocks.size())});
            guess.blocks.push_back(Block{std::string(word), 0});
            i += copies * n;
            continue;
        }
        if (i == at) guess.head = guess.items.size();
        guess.items.push_back(Item{cells[i], -1});
        ++i;
    }
    return guess;
}

// Plays one step and the move it asks for; false when there is none.
bool StepOnce(Machine& m) {
    if (m.Idle() || m.Moving || m.Stuck()) return false;
    m.Tick();
    for (int phase = 0; phase < 3 && m.Moving; ++phase) m.Tick();
    return !m.Moving;
}

}  // namespace

std::optional<Bouncer> ProveBouncer(const Machine& machine, uint64_t steps, uint64_t budget) {
    Machine m = machine;
    m.View = nullptr;
    m.AppliedRules = nullptr;
    if (m.Moving) return std::nullopt;
    // A record: the head beyond every cell written so far, at a wall.
    int64_t low = HeadOf(m);
    int64_t high = low;
    const std::string_view tape = m.Tape.view();
    if (const auto first = tape.find_first_not_of(kBlank); first != std::string_view::npos) {
        low = std::min(low, static_cast<int64_t>(first) - m.Tape.grownFront());
        high = std::max(high, static_cast<int64_t>(tape.find_last_not_of(kBlank)) - m.Tape.grownFront());
    }
    int tries = 0;
    for (uint64_t step = steps; budget > 0 && tries < kMostTries; ++step) {
        --budget;
        const int64_t head = HeadOf(m);
        if (head < low || head > high) {
            low = std::min(low, head);
            high = std::max(high, head);
            ++tries;
            for (std::size_t length = 0; length <= kLongestWord && high - low < kLongestTape; ++length) {
                SymbolicTape guess = Guess(m, length);
                if (guess.items.size() > kMostItems) continue;
                SymbolicPlay play(m, budget);
                if (const std::optional<std::string> growth = play.closes(std::move(guess)))
                    return Bouncer{step, *growth};
            }
        }
        if (!StepOnce(m)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace turing
