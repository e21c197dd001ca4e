#include "core/NeverHalts.h"

#include "core/BouncerProof.h"
#include "core/ClosedSetProof.h"

namespace turing {

std::optional<Loop> ProveNeverHalts(const Machine& machine, uint64_t steps) {
    Machine m = machine;
    m.View = nullptr;
    m.AppliedRules = nullptr;
    // A move under way belongs to the step before: the proofs start between
    // steps. A move plays in at most three ticks, unless its phase is none
    // of the six: then it never ends, and no step is to be proven.
    for (int phase = 0; phase < 3 && m.Moving; ++phase) m.Tick();
    if (m.Moving || !m.Running || m.Stuck()) return std::nullopt;
    if (const std::optional<Bouncer> bouncer = ProveBouncer(m, steps, kBouncerBudget)) {
        Loop loop;
        loop.fromStep = bouncer->fromStep;
        loop.kind = LoopKind::Bouncer;
        loop.growth = bouncer->growth;
        return loop;
    }
    if (const std::optional<int> window = ProveClosedSet(m, kClosedSetBudget)) {
        Loop loop;
        loop.fromStep = steps;
        loop.kind = LoopKind::ClosedSet;
        loop.window = *window;
        return loop;
    }
    return std::nullopt;
}

}  // namespace turing
