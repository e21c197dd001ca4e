#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace turing::bench {

// A machine in the usual transition notation, e.g. "1RB1LB_1LA0LC_1RZ1LD_1RD0RA":
// one group per state (A, B, ...), in each one transition per read symbol
// (0, 1, ...) written as symbol to write, direction, next state (Z halts).
struct StandardMachine {
    struct Transition {
        uint8_t write = 0;
        int8_t move = 0;   // +1 right, -1 left
        uint8_t next = 0;  // 1 for A, 2 for B, ...; 0 halts
    };

    int states = 0;
    int symbols = 0;
    std::vector<Transition> table;  // index state * symbols + symbol; row 0 unused

    static StandardMachine Parse(std::string_view notation);
    const Transition& at(int state, int symbol) const { return table[index(state, symbol)]; }
    std::size_t index(int state, int symbol) const {
        return static_cast<std::size_t>(state) * static_cast<std::size_t>(symbols) + static_cast<std::size_t>(symbol);
    }
};

struct DirectResult {
    uint64_t transitions = 0;
    uint64_t nonBlank = 0;
};

// The physical-limit reference: a tape array, a head, a state and the table.
// Runs until the machine halts or has made `maxTransitions` transitions, from
// `tape` (symbols as digits, the head on its first) or a blank tape.
DirectResult RunDirect(const StandardMachine& machine, uint64_t maxTransitions = UINT64_MAX,
                       std::string_view tape = {});

}  // namespace turing::bench
