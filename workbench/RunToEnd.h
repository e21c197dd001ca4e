#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/Session.h"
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

// A run of the window's machine, from tick `ticks` of its run, to the halt,
// a loop or `maxTicks` more ticks as the runner gets there (the core's fast
// loop and the loop seeker), on a copy of the machine; gone on with in
// pieces, then the window takes its end and shows it as it stands, without
// drawing each tick. The strip must show the head at rest or a move playing.
class EndRun {
public:
    EndRun(const WindowModel& window, uint64_t ticks, uint64_t maxTicks);
    // Plays about `budget` ticks more (or one loop-watching stretch); true
    // once the run has ended.
    bool goOn(uint64_t budget);
    RunEnd finish(WindowModel& window, const LoadedProgram& program) const;

private:
    std::unique_ptr<run::Session> run_;
    run::Session::IdleRun idle_;
    uint64_t start_;
    uint64_t maxTicks_;
    double seconds_ = 0;
};

// The outcome lines for the machine as it stands at tick `ticks`, after
// `maxTicks` ticks were allowed.
std::vector<std::string> OutcomeLines(const Machine& machine, uint64_t ticks, uint64_t maxTicks,
                                      const LoadedProgram& program);

}  // namespace turing::workbench
