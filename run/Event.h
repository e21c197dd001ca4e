#pragma once

#include <cstdint>
#include <string>

namespace turing::run {

// Something the user could do to the window, replayed in order.
struct Event {
    enum class Kind { Tick, Run, Pause, Next, Halt, Left, Right, Load };
    Kind kind = Kind::Tick;
    uint64_t ticks = 1;  // for Tick
    std::string file;    // for Load
};

}  // namespace turing::run
