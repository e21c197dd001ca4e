#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/StepObserver.h"

namespace turing::run {

// How often each rule of the loaded table applied; a load starts the count anew.
class RuleStats : public StepObserver {
public:
    void onLoad(const Machine& machine) override;
    void onStep(const Machine& machine, const StepRecord& step) override;

    uint64_t applied(std::size_t position) const { return position < counts_.size() ? counts_[position] : 0; }
    const std::vector<uint64_t>& counts() const { return counts_; }
    // Rule counts, then the rules that never applied.
    void write(std::ostream& out, const Machine& machine) const;

private:
    std::vector<uint64_t> counts_;  // by table position; entry 0 unused
};

}  // namespace turing::run
