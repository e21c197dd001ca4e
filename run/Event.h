#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace turing::run {

// Something the user could do to the window, replayed in order.
struct Event {
    enum class Kind { Tick, Run, Pause, Next, Halt, Left, Right, Load };
    Kind kind = Kind::Tick;
    uint64_t ticks = 1;  // for Tick
    std::string file;    // for Load
};

// The runner's words for the events that take no argument ("tick:N" and
// "load:FILE" add one).
inline constexpr std::array<std::pair<std::string_view, Event::Kind>, 7> kEventWords{{
    {"tick", Event::Kind::Tick},
    {"run", Event::Kind::Run},
    {"pause", Event::Kind::Pause},
    {"next", Event::Kind::Next},
    {"halt", Event::Kind::Halt},
    {"left", Event::Kind::Left},
    {"right", Event::Kind::Right},
}};

// The event as the runner's command line gives it.
inline std::string EventWord(const Event& event) {
    if (event.kind == Event::Kind::Tick) return "tick:" + std::to_string(event.ticks);
    if (event.kind == Event::Kind::Load) return "load:" + event.file;
    for (const auto& [word, kind] : kEventWords)
        if (kind == event.kind) return std::string(word);
    return {};
}

}  // namespace turing::run
