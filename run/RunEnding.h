#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/Judge.h"

namespace turing {
struct Loop;
struct Machine;
}  // namespace turing

namespace turing::run {

class Session;

// How a run ended, told from the session and in words: the judge, the
// summary, the suites and the page all word an ending by these.

// The machine stopped in state 0 after having run: judged by the session's
// 64-bit step count, since CallCount wraps to 0 after 2^32 steps.
bool Halted(const Session& session);

// "stuck: state S reading 'C' has no rule", for a machine whose next step
// would apply no rule (Machine::Stuck).
std::string StuckText(const Machine& machine);

// "from step S the machine repeats itself every P steps", or "walks right
// over blank tape for ever from step S (every P steps, D cells on)"; for a
// proven loop, "never halts: " and the proof's evidence.
std::string LoopText(const Loop& loop);
// The loop's kind in a word, for JSON: "repeats", "walks", "bouncer" or
// "closed-set".
std::string_view LoopKindWord(const Loop& loop);

// "out of memory after N steps, tape of M cells", for a session whose
// memory ran out.
std::string OutOfMemoryText(const Session& session);
// The same for a machine that ran elsewhere: `steps` steps, a tape of `cells`.
std::string OutOfMemoryText(uint64_t steps, uint64_t cells);

// The tape between its first and last non-blank cells (empty when all blank).
std::string_view NonBlankStretch(std::string_view tape);

// The summary's "outcome:" word for how the run stands: "halted", a stuck
// machine, "loops, never halts", the tick limit, or where it stopped.
std::string OutcomeText(const Session& session, bool eventsGiven, uint64_t maxTicks);

// How a run that did not end as required is told, once for the suite, the
// runner and its verdict: the suite's outcome word, the runner's exit
// status and the verdict's line.
struct EndingName {
    Ending ending;
    std::string_view word;
    int exitStatus;
    std::string (*text)(const Session& session, uint64_t maxTicks);
};

// The entry of `ending`, which must not be Ending::AsRequired.
const EndingName& NameOfEnding(Ending ending);

}  // namespace turing::run
