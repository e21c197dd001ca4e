#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

#include "core/Machine.h"

namespace turing::workbench {

// The user's breakpoints: table positions of rules and states, before whose
// steps the machine stops. The one set of them; front ends ask here.
class Breakpoints {
public:
    enum class Stop { None, Rule, State };
    struct Hit {
        Stop stop = Stop::None;
        std::size_t rule = 0;  // for Stop::Rule
    };

    void setRule(std::size_t position, bool on);
    void setState(int32_t state, bool on);
    bool any() const { return !rules_.empty() || !states_.empty(); }
    const std::set<std::size_t>& rules() const { return rules_; }
    const std::set<int32_t>& states() const { return states_; }

    // What names the step the machine's next tick takes: its state, or one
    // of the rules it applies (the first such).
    Hit ahead(const Machine& m) const;
    // A copy of the machine for the core's fast loop: the rules breakpoints
    // name (a state's: all its rules) moved to a state no step is in, so the
    // loop stops before such a step as before one that applies no rule.
    // None where that could change a step instead: an H rule that chains
    // into such a rule, or a later rule that would apply in its place.
    std::optional<Machine> fencedCopy(const Machine& m) const;

private:
    std::set<std::size_t> rules_;
    std::set<int32_t> states_;
};

}  // namespace turing::workbench
