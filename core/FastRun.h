#pragma once

#include <cstdint>

namespace turing {

struct Machine;

// Plays up to `maxTicks` ticks, leaving the machine exactly as that many
// Timer1Timer calls would, and ends early when the machine is idle or, with
// `stopWhenStuck`, before a tick whose step would apply no rule (Stuck()).
// Returns the ticks played.
//
// Made for runs without a window: no drawing or repaint is asked for, each
// label is written once with its latest text whenever the loop hands over to
// the tick-by-tick code and at its end, and the machine's AppliedRules must
// be unset. Whatever its table does not cover (growth of the tape, a head
// cell at or beyond the tape's ends, states beyond the table, the last ticks
// before the limit, a move already playing) goes through Timer1Timer itself.
uint64_t RunTicks(Machine& machine, uint64_t maxTicks, bool stopWhenStuck);

}  // namespace turing
