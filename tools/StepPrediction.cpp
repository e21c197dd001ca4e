/*
 * Lists the rules one step would apply by repeated searches, each starting below the last hit, so
 * a chain of holds must end.
 */
#include "StepPrediction.h"

#include <algorithm>

#include "Machine.h"

namespace turing::runner {

void PredictStep(const Machine& machine, int32_t state, std::vector<std::size_t>& rules) {
    rules.clear();
    // Positions start at 1, since 0 means not found; a count beyond the table is cut to its last
    // position.
    const int64_t n = std::min<int64_t>(machine.RuleCount, static_cast<int64_t>(machine.Rules.size()) - 1);
    if (n <= 0) return;
    const auto last = static_cast<std::size_t>(n);
    const char symbol = machine.HeadCell();
    std::size_t from = 1;
    while (state != 0 && from <= last) {
        const std::size_t i = machine.Rules.findFirst(state, symbol, from, last);
        if (i == 0) return;
        rules.push_back(i);
        const TRule& rule = machine.Rules[i];
        state = rule.ToState;
        if (rule.Action != kActionHold) return;
        from = i + 1;
    }
}

}  // namespace turing::runner
