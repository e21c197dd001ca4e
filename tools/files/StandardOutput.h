#pragma once

#include <string>

namespace turing::runner {

// Flushes the standard output, keeping the reason of a first failure.
void FlushStandardOutput();

// Flushes the standard output; the reason when anything written to it since
// the start was lost (a full disk, a closed pipe), empty when all arrived.
std::string StandardOutputError();

}  // namespace turing::runner
