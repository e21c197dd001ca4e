/*
 * Translates a machine from its one-line notation into the text of a program file. The notation is
 * split into one group per state, the first group fixes the number of symbols, and each transition
 * is then checked and turned into rules. Rules are collected first because their count has to
 * stand before them in the result. Malformed input throws ImportError, so no partial program is
 * returned.
 */
#include "run/Import.h"

#include <vector>

namespace turing::run {

namespace {

constexpr int kMaxStates = 25;  // A to Y; Z means halt

char SymbolChar(int digit) { return digit == 0 ? '^' : static_cast<char>('0' + digit); }

// Keeps empty groups, so a doubled or trailing "_" yields a group of length 0, which the length
// checks in ImportProgram refuse.
std::vector<std::string_view> SplitGroups(std::string_view notation) {
    std::vector<std::string_view> groups;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = notation.find('_', start);
        groups.push_back(notation.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return groups;
        start = end + 1;
    }
}

}  // namespace

std::string ImportProgram(std::string_view notation) {
    if (notation.empty()) throw ImportError("the machine is empty");
    const std::vector<std::string_view> groups = SplitGroups(notation);
    const int states = static_cast<int>(groups.size());
    // With at most 25 states, the name computed below stays within A to Y and Z cannot be mistaken
    // for a state.
    if (states > kMaxStates) throw ImportError("more than 25 states (A to Y)");
    const std::size_t groupLength = groups[0].size();
    if (groupLength == 0 || groupLength % 3 != 0)
        throw ImportError("state A needs three characters per symbol, e.g. 1RB");
    const int symbols = static_cast<int>(groupLength / 3);
    if (symbols < 2 || symbols > 10) throw ImportError("a machine needs 2 to 10 symbols");

    std::string rules;
    int ruleCount = 0;
    // Writes the fields in the order from, symbol, action, to, and keeps the count in step with
    // the lines.
    auto addRule = [&](int from, char symbol, char action, int to) {
        rules += std::to_string(from) + ' ' + symbol + ' ' + action + ' ' + std::to_string(to) + "\r\n";
        ++ruleCount;
    };
    for (int s = 0; s < states; ++s) {
        const std::string_view group = groups[static_cast<std::size_t>(s)];
        const char stateName = static_cast<char>('A' + s);
        if (group.size() != groupLength)
            throw ImportError(std::string("state ") + stateName + " has " + std::to_string(group.size()) +
                              " characters, state A has " + std::to_string(groupLength));
        for (int d = 0; d < symbols; ++d) {
            const std::string_view t = group.substr(static_cast<std::size_t>(d) * 3, 3);
            const std::string where =
                std::string("state ") + stateName + ", symbol " + std::to_string(d) + ": '" + std::string(t) + "'";
            if (t == "---") {
                addRule(s + 1, SymbolChar(d), 'H', 0);
                continue;
            }
            // A character below '0' gives a negative number, so the range check refuses it as well
            // as digits that are too high.
            const int write = t[0] - '0';
            if (write < 0 || write >= symbols) throw ImportError(where + " writes no symbol of this machine");
            if (t[1] != 'L' && t[1] != 'R') throw ImportError(where + " moves neither L nor R");
            // Stays 0, the halt state, when the transition ends in Z or "-".
            int next = 0;
            if (t[2] >= 'A' && t[2] < 'A' + states) next = t[2] - 'A' + 1;
            else if (t[2] != 'Z' && t[2] != '-') throw ImportError(where + " goes to no state of this machine");
            // Numbers above the real states, one per state and symbol, so none collide. With 5
            // states and 2 symbols, A on 0 gets 5 + 0 + 0 + 1 = 6, and "1RB" there becomes "1 ^ 1
            // 6" and "6 1 L 2".
            const int between = states + s * symbols + d + 1;
            addRule(s + 1, SymbolChar(d), SymbolChar(write), between);
            // Reads the symbol just written, since the head is still on that cell.
            addRule(between, SymbolChar(write), t[1] == 'R' ? 'L' : 'R', next);
        }
    }
    // The empty second line is the tape. The state total counts an in-between state for "---" too,
    // although no rule uses it, so the numbering needs no gaps closed.
    return std::string(notation) +
           ": imported from the standard text notation of Turing machines, state A is 1, halt is 0\r\n"
           "\r\n"
           "each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank\r\n" +
           std::to_string(states + states * symbols) + "\r\n" + std::to_string(ruleCount) + "\r\n" + rules;
}

}  // namespace turing::run
