#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Machine.h"

namespace turing::check {

// How a whole step ends, its "H" rules taken together.
enum class StepKind : uint8_t {
    Write,      // writes `write`
    Left,       // starts a move by "L"
    Right,      // starts a move by "R"
    StateOnly,  // only changed the state: its last rule was "H"
    Halts,      // an "H" rule led to state 0 within the step, which stops there
};

// What one step does from a state reading a symbol, states renumbered.
struct CanonicalStep {
    int32_t state = 0;
    uint8_t symbol = 0;
    StepKind kind = StepKind::Write;
    uint8_t write = 0;  // for Write, else 0
    int32_t next = 0;   // 0 for a step that ends in state 0

    friend auto operator<=>(const CanonicalStep&, const CanonicalStep&) = default;
};

// A machine as its steps from every state a run from state 1 can enter,
// with the states renumbered 1, 2, ... in the order a breadth-first walk
// from state 1 meets them, each state's symbols taken in byte order. Two
// programs have the same form exactly when, up to the numbers of their
// states, every step from every such state and symbol does the same: the
// order of rules that never compete does not count, and rules that never
// apply (a later rule for a state and symbol, rules of a state no run
// enters) drop out. Order that changes what a step does, as a chain of "H"
// rules does, is kept.
struct CanonicalForm {
    std::vector<CanonicalStep> steps;  // by state, then symbol
    int32_t states = 0;                // numbered 1..states
    // Where each state's steps begin: those of state s are
    // steps[starts[s - 1]] up to steps[starts[s]], past its last.
    std::vector<std::size_t> starts = {0};

    friend bool operator==(const CanonicalForm&, const CanonicalForm&) = default;
};

CanonicalForm CanonicalFormOf(const Machine& machine);

std::size_t FormHash(const CanonicalForm& form);

// How many steps one would change, add or remove to make one form the other,
// with the states of the two paired as their steps suggest: a walk of both
// from state 1, then pairings voted by the steps of paired states, then by
// how alike the states' own steps look, until one finds at most `limit`.
// Never fewer than the fewest such changes, and as many when the pairing is
// right, as it is for a few steps changed; limit + 1 when none finds them
// within the limit.
std::size_t StepsApart(const CanonicalForm& a, const CanonicalForm& b, std::size_t limit);

}  // namespace turing::check
