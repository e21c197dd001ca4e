#include <gtest/gtest.h>

#include <set>
#include <string>

#include "form/DesignedNames.h"
#include "form/Layout.h"
#include "run/Event.h"

namespace turing::form {
namespace {

// Every status has one label of the layout, and each button of the table is
// a button of the layout whose event word, when it has one, the runner reads.
TEST(DesignedNames, EachNameIsAControlOfTheLayoutAndEachStatusHasOne) {
    std::set<StatusLabel> shown;
    for (const StatusLabelName& entry : kStatusLabels) {
        EXPECT_EQ(ControlNamed(entry.control).kind, ControlKind::Label) << entry.control;
        EXPECT_TRUE(shown.insert(entry.label).second) << entry.control;
    }
    EXPECT_EQ(shown.size(), 5u);

    std::set<std::string_view> buttons, operations;
    for (const MachineButton& entry : kMachineButtons) {
        EXPECT_EQ(ControlNamed(entry.button).kind, ControlKind::Button) << entry.button;
        EXPECT_TRUE(buttons.insert(entry.button).second) << entry.button;
        EXPECT_TRUE(operations.insert(entry.operation).second) << entry.operation;
        EXPECT_EQ(ButtonForOperation(entry.operation), &entry);
        EXPECT_EQ(ButtonForEvent(entry.event), entry.event.empty() ? nullptr : &entry) << entry.button;
        if (entry.event.empty()) continue;
        bool read = false;
        for (const auto& [word, kind] : run::kEventWords) read |= word == entry.event;
        EXPECT_TRUE(read) << entry.event;
    }
    EXPECT_EQ(ButtonForOperation("Tick"), nullptr);
    EXPECT_EQ(ButtonForEvent("tick"), nullptr);
}

// The buttons run what their captions say.
TEST(DesignedNames, ButtonsRunTheirOperations) {
    Machine machine;
    machine.Running = true;
    (machine.*ButtonForOperation("Pause")->run)();
    EXPECT_FALSE(machine.Running);
    (machine.*ButtonForOperation("Resume")->run)();
    EXPECT_TRUE(machine.Running);
    EXPECT_EQ(ControlNamed(ButtonForOperation("Run")->button).content, "Run");
    EXPECT_EQ(ControlNamed(ButtonForOperation("Halt")->button).content, "Halt");
}

}  // namespace
}  // namespace turing::form
