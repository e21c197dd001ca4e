#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbench/ProgramBytes.h"
#include "workbench/WindowModel.h"

namespace turing::workbench {

struct RunEnd {
    uint64_t ticks = 0;  // the position the run ended at
    // The runner's outcome lines: "outcome", for a loop "loops", and
    // "check" lines for a run that did not halt.
    std::vector<std::string> lines;
    double seconds = 0;  // the runner's loop alone
};

// Runs the window's machine, at tick `ticks` of its run, to the halt, a loop
// or `maxTicks` more ticks as the runner gets there (the core's fast loop and
// the loop seeker), then has the window show it as it stands, without
// drawing each tick. The strip must show the head at rest or a move playing.
RunEnd RunToEnd(WindowModel& window, uint64_t ticks, uint64_t maxTicks, const LoadedProgram& program);

// The outcome lines for the machine as it stands at tick `ticks`, after
// `maxTicks` ticks were allowed.
std::vector<std::string> OutcomeLines(const Machine& machine, uint64_t ticks, uint64_t maxTicks,
                                      const LoadedProgram& program);

}  // namespace turing::workbench
