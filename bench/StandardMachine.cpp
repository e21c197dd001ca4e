#include "bench/StandardMachine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace turing::bench {

StandardMachine StandardMachine::Parse(std::string_view notation) {
    StandardMachine m;
    const std::size_t groupLength = notation.find('_');
    if (groupLength == std::string_view::npos || groupLength % 3 != 0) throw std::invalid_argument("bad machine");
    m.symbols = static_cast<int>(groupLength / 3);
    m.states = static_cast<int>((notation.size() + 1) / (groupLength + 1));
    m.table.resize((static_cast<std::size_t>(m.states) + 1) * static_cast<std::size_t>(m.symbols));
    for (int s = 1; s <= m.states; ++s) {
        for (int x = 0; x < m.symbols; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(s - 1) * (groupLength + 1) + static_cast<std::size_t>(x) * 3;
            Transition& t = m.table[m.index(s, x)];
            t.write = static_cast<uint8_t>(notation.at(at) - '0');
            t.move = notation.at(at + 1) == 'R' ? 1 : -1;
            const char next = notation.at(at + 2);
            t.next = next == 'Z' ? 0 : static_cast<uint8_t>(next - 'A' + 1);
        }
    }
    return m;
}

DirectResult RunDirect(const StandardMachine& machine, uint64_t maxTransitions, std::string_view start) {
    // Starting in the middle, the input takes at most half of the right-hand side.
    std::vector<uint8_t> tape(std::max<std::size_t>(1024, 4 * start.size()), 0);
    std::size_t head = tape.size() / 2;
    for (std::size_t i = 0; i < start.size() && start[i] >= '0' && start[i] <= '9'; ++i)
        tape[head + i] = static_cast<uint8_t>(start[i] - '0');
    int state = 1;
    DirectResult result;
    while (state != 0 && result.transitions < maxTransitions) {
        const StandardMachine::Transition& t = machine.at(state, tape[head]);
        tape[head] = t.write;
        // A move of -1 becomes the largest size_t, and the unsigned addition wraps round to head -
        // 1.
        head += static_cast<std::size_t>(static_cast<std::ptrdiff_t>(t.move));
        state = t.next;
        ++result.transitions;
        // Checked after every move, so the next step always finds head inside the tape. With 1024
        // cells, reaching 0 puts the head at 512 of 2048, over the same cell as before.
        if (head == 0 || head == tape.size() - 1) {
            // Recentre in a tape twice as long.
            std::vector<uint8_t> grown(tape.size() * 2, 0);
            std::copy(tape.begin(), tape.end(), grown.begin() + static_cast<std::ptrdiff_t>(tape.size() / 2));
            head += tape.size() / 2;
            tape = std::move(grown);
        }
    }
    result.nonBlank = static_cast<uint64_t>(std::count_if(tape.begin(), tape.end(), [](uint8_t c) { return c != 0; }));
    return result;
}

}  // namespace turing::bench
