#include "run/EventButton.h"

#include <stdexcept>
#include <string>

namespace turing::run {

const form::MachineButton& ButtonOf(Event::Kind kind) {
    for (const auto& [word, named] : kEventWords)
        if (named == kind)
            if (const form::MachineButton* button = form::ButtonForEvent(word)) return *button;
    throw std::invalid_argument("no window button presses the event '" + EventWord(Event{kind, 1, {}}) + "'");
}

std::optional<Event::Kind> EventOf(const form::MachineButton& button) {
    for (const auto& [word, kind] : kEventWords)
        if (!button.event.empty() && word == button.event) return kind;
    return std::nullopt;
}

}  // namespace turing::run
