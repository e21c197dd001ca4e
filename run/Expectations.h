#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/HeadPlace.h"

namespace turing::run {

// Whether the run must halt: a suite's case requires it unless it says
// halt=no; the runner's command line only with --expect-halt.
enum class Halting { Either, Required, Forbidden };

// What a run must leave: the runner's checks and a suite's case alike.
struct Expectations {
    std::optional<std::string> tape;  // compared without leading and trailing blanks; none for "*"
    std::optional<int32_t> state;
    std::optional<char> head;     // the head cell's symbol
    std::optional<HeadPlace> at;  // where the head stands against the written cells
    Halting halting = Halting::Either;

    bool any() const { return tape || state || head || at || halting != Halting::Either; }
};

}  // namespace turing::run
