#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace turing::run {

class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A program file (CR LF lines) for a machine in the standard text notation,
// e.g. 1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA: one group per state (A, B, ...),
// separated by "_", with one transition per read symbol 0, 1, ...: the digit
// to write, L or R, the next state; Z or - as the next state halts, "---"
// halts without writing or moving. Symbol 0 becomes the blank "^".
//
// Each transition of state s on symbol d becomes a write rule into a state
// of its own and a move rule out of it; the notation's R (the head goes one
// cell right) is this format's L, which slides the tape to the left. An
// undefined transition becomes an "H" rule into state 0.
std::string ImportProgram(std::string_view notation);

}  // namespace turing::run
