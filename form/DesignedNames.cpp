#include "form/DesignedNames.h"

namespace turing::form {

const MachineButton* ButtonForOperation(std::string_view operation) {
    for (const MachineButton& button : kMachineButtons)
        if (button.operation == operation) return &button;
    return nullptr;
}

const MachineButton* ButtonForEvent(std::string_view event) {
    if (event.empty()) return nullptr;
    for (const MachineButton& button : kMachineButtons)
        if (button.event == event) return &button;
    return nullptr;
}

}  // namespace turing::form
