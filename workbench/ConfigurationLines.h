#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "run/Configurations.h"
#include "workbench/History.h"

namespace turing::workbench {

// A step of the time line as a configuration, and the point just after the
// step, where the time line shows it done.
struct ConfigurationLine {
    run::Configuration configuration;
    uint64_t tick = 0;
};

// The run so far at a point of a history (`done` actions, `tick` ticks) is
// the steps since its last Run, numbered from 1 as the runner numbers them;
// `machine` is the machine at that point. None before a Run.
uint64_t ConfigurationCount(const History& history, std::size_t done, const Machine& machine);

// Steps `first` to `last` of the run so far, replayed from the nearest
// checkpoint before them, so a window over a long run costs its own steps
// and a checkpoint's interval, not the run.
std::vector<ConfigurationLine> ConfigurationLines(const History& history, std::size_t done, uint64_t tick,
                                                  uint64_t first, uint64_t last);

}  // namespace turing::workbench
