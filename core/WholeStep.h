#pragma once

#include <cstdint>

#include "core/RuleTable.h"

namespace turing {

// What one step does from a state and head symbol, as Machine::Step does it,
// for a decider that follows the machine without a tape of its own.
struct WholeStep {
    enum class Kind : uint8_t {
        Halts,  // state 0 is reached: the machine stops
        Stuck,  // no rule applies, now or at any later step
        Goes,   // the step applies rules and the run goes on
    };
    Kind kind = Kind::Stuck;
    int32_t state = 0;  // the state afterwards
    char cell = 0;      // the head cell afterwards
    int8_t move = 0;    // the head's change of tape offset the step requests: +1 for "L", -1 for "R"
};

inline WholeStep WholeStepFrom(const RuleTable& rules, int64_t tried, int32_t state, char symbol) {
    WholeStep step{WholeStep::Kind::Stuck, state, symbol, 0};
    if (tried <= 0) return step;
    bool applied = false;
    const StepEnd end = rules.walkStep(state, symbol, static_cast<std::size_t>(tried), [&](std::size_t i) {
        const TRule& rule = rules[i];
        applied = true;
        step.state = rule.ToState;
        if (rule.Action == kActionLeft) step.move = 1;
        else if (rule.Action == kActionRight) step.move = -1;
        else if (rule.Action != kActionHold) step.cell = rule.Action;
        return true;
    });
    if (end == StepEnd::Halted) step.kind = WholeStep::Kind::Halts;
    else if (applied) step.kind = WholeStep::Kind::Goes;
    return step;
}

}  // namespace turing
