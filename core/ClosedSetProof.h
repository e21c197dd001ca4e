#pragma once

#include <cstdint>
#include <optional>

#include "core/Machine.h"

namespace turing {

// A proof that a machine never halts nor gets stuck: a set of local
// configurations (the state and the 2n + 1 cells around the head) that
// holds the machine's and is closed under its steps, none of them a step
// that halts or applies no rule. The tape beyond a window is known only by
// the (n + 1)-cell stretches that can lie there: those of the tape as it is
// and those that steps push there, so a move onto a cell outside the window
// takes every symbol some stretch allows.
//
// Tries n = 1, 2, ... while `budget` (configurations and stretches visited)
// lasts; returns the cells of the window that closed, or nothing. The
// machine must be between steps (not Moving).
std::optional<int> ProveClosedSet(const Machine& machine, uint64_t budget);

}  // namespace turing
