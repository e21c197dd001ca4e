#pragma once

#include <cstdint>
#include <vector>

#include "core/RuleTable.h"

namespace turing {

// What the rule table alone tells about a program, before it runs.
struct RuleAnalysis {
    // By table position ([0] unused): false for a rule that no step can ever
    // apply, because an earlier rule of its state and symbol always ends the
    // step first ("H" chains taken into account), or because its state is 0
    // (the step stops before it matches anything).
    std::vector<bool> canApply;
    // States other than 0 that some rule enters but that have no rule of
    // their own, ascending: a machine that gets there is stuck.
    std::vector<int32_t> deadEnds;
    // Some rule that can apply enters state 0, so the program can halt.
    bool entersHalt = false;
};

// Looks at rules 1..min(ruleCount, size - 1), the rules a step tries.
RuleAnalysis AnalyseRules(const RuleTable& rules, int32_t ruleCount);

}  // namespace turing
