#pragma once

#include <optional>

#include "form/DesignedNames.h"
#include "run/Event.h"

namespace turing::run {

// The window button an event presses, with the machine's operation behind
// it, read from the designer's table. A tick and a load press no button:
// for them, as for any kind the table lacks, std::invalid_argument.
const form::MachineButton& ButtonOf(Event::Kind kind);

// The event a press of `button` is; none for the step button, which only
// the machine presses.
std::optional<Event::Kind> EventOf(const form::MachineButton& button);

}  // namespace turing::run
