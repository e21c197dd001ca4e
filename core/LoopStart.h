#pragma once

#include <cstdint>

#include "core/LoopSeeker.h"
#include "core/Machine.h"

namespace turing {

// Where a loop the seeker found really begins. Replays the run from
// `origin`, taken `originSteps` steps into it, beside a second copy
// `found.period` steps ahead, and returns the loop from the first step at
// which the two match as the seeker's match does, with its least period.
// Costs the steps up to found.fromStep twice over; returns `found` as it is
// when the replay cannot reach it.
Loop FirstStepOfLoop(const Machine& origin, uint64_t originSteps, const Loop& found);

}  // namespace turing
