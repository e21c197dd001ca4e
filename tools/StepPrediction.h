#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace turing {
struct Machine;
}

namespace turing::runner {

// The table positions that a step begun in `state` would apply, in order:
// any "H" rules and then the writing or moving rule, or nothing. The machine
// is only read. It follows the step's scan: first matching rule from the top,
// an "H" rule moves the search on past itself with its new state, and state 0
// ends the scan.
void PredictStep(const Machine& machine, int32_t state, std::vector<std::size_t>& rules);

}  // namespace turing::runner
