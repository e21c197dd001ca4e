#include <gtest/gtest.h>

#include <stdexcept>

#include "run/EventButton.h"

namespace turing::run {
namespace {

// Each event word but tick presses the button of that word, and the press
// of that button is the event again; a tick, a load and the step button
// have no counterpart.
TEST(EventButton, EachButtonEventAndItsButtonMapBothWays) {
    for (const auto& [word, kind] : kEventWords) {
        SCOPED_TRACE(word);
        if (kind == Event::Kind::Tick) {
            EXPECT_THROW(ButtonOf(kind), std::invalid_argument);
            continue;
        }
        const form::MachineButton& button = ButtonOf(kind);
        EXPECT_EQ(button.event, word);
        EXPECT_EQ(EventOf(button), kind);
    }
    EXPECT_THROW(ButtonOf(Event::Kind::Load), std::invalid_argument);
    EXPECT_EQ(EventOf(*form::ButtonForOperation("Step")), std::nullopt);
    EXPECT_EQ(&ButtonOf(Event::Kind::Next), form::ButtonForOperation("Resume"));
}

}  // namespace
}  // namespace turing::run
