#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Machine.h"

namespace turing {

// A proof that a machine sweeps for ever between two walls that grow: at a
// step where the head reaches a new end of its travels, the tape is read as
// literal cells and blocks, each some word repeated n times, and the run is
// played once more on that tape with every n left unknown (n >= 1). A sweep
// across a block is played on one copy of its word: when the head leaves
// the copy at its far side in the state it entered in, it crosses every copy
// alike, whatever n is. When that play comes back to the same state, the
// same cells and blocks, the head in the same place, and the blocks longer
// or as long, the machine does so again from there for ever, without
// halting or finding no rule on the way.
struct Bouncer {
    uint64_t fromStep = 0;  // the step of the run where the proof starts
    std::string growth;     // the words the blocks grow by each pass, in tape order
};

// Follows the machine, `steps` steps into its run and between steps, for up
// to `budget` steps of the tick loop and of the plays on symbolic tapes
// together.
std::optional<Bouncer> ProveBouncer(const Machine& machine, uint64_t steps, uint64_t budget);

}  // namespace turing
