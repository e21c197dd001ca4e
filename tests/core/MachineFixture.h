#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "tests/support/DrawingRecord.h"

namespace turing::testing {

// A rule as written in a program file: state, symbol, action, new state.
struct RuleSpec {
    int32_t from;
    char symbol;
    char action;
    int32_t to;
};

class MachineTest : public ::testing::Test {
protected:
    MachineTest() { machine.View = &view; }

    void setRules(std::initializer_list<RuleSpec> rules) {
        std::vector<TRule> entries(1);
        for (const RuleSpec& r : rules) entries.push_back({r.from, r.action, r.symbol, r.to});
        machine.Rules.assign(std::move(entries));
        machine.RuleCount = static_cast<int32_t>(rules.size());
    }

    // Puts `text` on the tape with the head cell on its first character.
    void setTape(const std::string& text, int32_t headPos = 0) {
        machine.Tape.assign("^^" + text);
        machine.HeadPos = headPos;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) machine.Tick();
    }

    std::string label(StatusLabel l) const { return view.text(l); }

    Machine machine;
    DrawingRecord view;
};

}  // namespace turing::testing
