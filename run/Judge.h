#pragma once

#include <cstdint>
#include <vector>

#include "run/Expectations.h"

namespace turing::run {

class Session;

// The tick limit of a run left to go until idle, when none is given.
constexpr uint64_t kDefaultMaxTicks = 1'000'000'000;

// The default tick limit of a run that is checked, alone or in a suite: a
// looping submission should cost a fraction of a second, not minutes.
constexpr uint64_t kGradingMaxTicks = 10'000'000;

// How the run ended, as far as the expectations care. Halted: it halted
// where a halt is forbidden; Loops, Limit, Stopped and StillRunning: it did
// not halt where a halt is required (found to loop, at the tick limit,
// stopped or still running after the events).
enum class Ending { AsRequired, OutOfMemory, Stuck, Halted, Loops, Limit, Stopped, StillRunning };

enum class Check { Tape, State, Head, At };

struct Verdict {
    Ending ending = Ending::AsRequired;
    std::vector<Check> mismatches;  // every failed check, in the order tape, state, head, at

    bool passed() const { return ending == Ending::AsRequired && mismatches.empty(); }
};

// The one judge of a run against its expectations, for a single run and a
// suite's case alike. A halt is required when asked for, and also for any
// check of a run left to go until idle (without events): there a stuck
// machine fails at once. The tape, state, head and its place are checked only when
// the run ended as required and a halt was not forbidden.
Verdict Judge(const Session& session, const Expectations& expect, bool eventsGiven);

}  // namespace turing::run
