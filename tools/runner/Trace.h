#pragma once

#include <fstream>
#include <string>

#include "StepObserver.h"

namespace turing::runner {

// Writes one JSON line per step call:
// {"step":3,"tick":5,"from":1,"to":2,"HeadPos":0,"read":"a","rule":4,"action":"L","running":true}
// "rule" and "action" are null when no rule applied; "held" lists the "H"
// rules applied before the last one, when there were any.
class TraceWriter : public StepObserver {
public:
    // Throws std::runtime_error when the file cannot be written.
    explicit TraceWriter(const std::string& path);
    void onStep(const Machine& machine, const StepRecord& step) override;

private:
    std::ofstream out_;
    std::string line_;
};

}  // namespace turing::runner
