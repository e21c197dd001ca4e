/*
 * Runs the templated tick loop with a watcher that records nothing.
 */
#include "core/FastRun.h"

namespace turing {

uint64_t RunTicks(Machine& machine, uint64_t maxTicks, bool stopWhenStuck) {
    PlainTicks plain;
    return RunTicks(machine, maxTicks, stopWhenStuck, plain);
}

}  // namespace turing
