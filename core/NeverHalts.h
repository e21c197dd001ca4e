#pragma once

#include <cstdint>
#include <optional>

#include "core/LoopSeeker.h"
#include "core/Machine.h"

namespace turing {

// The work each proof may spend on one machine, in configurations visited:
// a few tens of milliseconds at most, so a run that ends out of ticks waits
// little longer for its verdict.
inline constexpr uint64_t kClosedSetBudget = uint64_t{1} << 19;
inline constexpr uint64_t kBouncerBudget = uint64_t{1} << 15;

// Proofs that a running machine, `steps` steps into its run, never halts nor
// gets stuck, for a run about to end out of ticks: first as a bouncer, then
// by a closed set; the loop proven, or nothing.
std::optional<Loop> ProveNeverHalts(const Machine& machine, uint64_t steps);

}  // namespace turing
