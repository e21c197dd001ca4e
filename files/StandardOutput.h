#pragma once

#include <string>

namespace turing::files {

// Puts std::cout on a buffer of its own that keeps the reason of a failed
// write; before anything is written to it.
void UseStandardOutputBuffer();

void FlushStandardOutput();

// Flushes the standard output; the reason when anything written to it was
// lost (a full disk, a closed pipe), empty when all of it arrived.
std::string StandardOutputError();

}  // namespace turing::files
