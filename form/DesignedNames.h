#pragma once

#include <string_view>

#include "core/Machine.h"
#include "core/MachineView.h"

namespace turing::form {

// Where the designer's names meet the machine's, once for the window, the
// runner and the page: which button runs which operation and which label
// shows which status.

// A window button that runs an operation of the machine: the designer's name,
// the operation's name as the page calls it, the runner's event word (none
// for the invisible step button, which only the machine presses) and the
// operation itself.
struct MachineButton {
    std::string_view button;
    std::string_view operation;
    std::string_view event;
    void (Machine::*run)();
};

inline constexpr MachineButton kMachineButtons[] = {
    {"Button3", "RequestMoveLeft", "left", &Machine::RequestMoveLeft},     // MOVE Left
    {"Button4", "RequestMoveRight", "right", &Machine::RequestMoveRight},  // MOVE Rigth
    {"Button5", "Step", "", &Machine::Step},                               // invisible
    {"Button6", "Run", "run", &Machine::Run},
    {"Button7", "Pause", "pause", &Machine::Pause},
    {"Button8", "Halt", "halt", &Machine::Halt},
    {"Button9", "Resume", "next", &Machine::Resume},  // Next
};

// A status label: the designer's name, which the runner's JSON keys keep,
// and the status it shows, with its name as the page's StatusLabel gives it.
struct StatusLabelName {
    std::string_view control;
    StatusLabel label;
    std::string_view name;
};

inline constexpr StatusLabelName kStatusLabels[] = {
    {"Label3", StatusLabel::State, "State"},           {"Label4", StatusLabel::HeadPosition, "HeadPosition"},
    {"Label6", StatusLabel::TapeLength, "TapeLength"}, {"Label12", StatusLabel::StateCount, "StateCount"},
    {"Label14", StatusLabel::CallCount, "CallCount"},
};

// The button that runs the operation named `operation`; null for none.
const MachineButton* ButtonForOperation(std::string_view operation);

// The button the runner's event word `event` presses; null for none (the
// empty word too, which the step button has).
const MachineButton* ButtonForEvent(std::string_view event);

}  // namespace turing::form
