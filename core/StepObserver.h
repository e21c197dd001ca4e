#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace turing {
struct Machine;
}

namespace turing {

// One call of the step, as seen from outside the machine.
struct StepRecord {
    uint64_t tick = 0;  // ticks passed when it ran (the Run at start-up: 0)
    int32_t call = 0;   // CallCount after it
    int32_t fromState = 0;
    int32_t toState = 0;
    int32_t headPos = 0;
    char read = 0;                   // the head cell's symbol
    std::vector<std::size_t> rules;  // table positions applied, in order ("H" rules first)
};

// Watches a run without changing it.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // A load was attempted: tape, rules and head may all be new.
    virtual void onLoad(const Machine&) {}
    // The tape is about to get `cells` blanks in front (the head went past its left end).
    virtual void onLeftGrowth(int64_t) {}
    virtual void onStep(const Machine&, const StepRecord&) {}
};

}  // namespace turing
