#pragma once

#include <cstdint>

#include "pictures/Picture.h"
#include "pictures/SpaceTimeRecorder.h"

namespace turing::pictures {

// The space-time picture of a run of `ticks` ticks: the grid, enlarged when
// small, the head outlined (or tinted where a grid point is a pixel or two),
// a step axis on the left, a legend of the symbols on the right and what the
// picture covers below. Empty when the run took no steps.
Picture DrawSpaceTime(const SpaceTimeRecorder& recorder, uint64_t ticks);

}  // namespace turing::pictures
