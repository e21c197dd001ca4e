#pragma once

#include <cstdint>

namespace turing::bench {

// The floor for putting a file into memory: reads it whole, with plain reads,
// into fresh anonymous memory mapped in whole 2 MB pages (with the huge-page
// hint), then releases it. Returns the bytes read, or -1 on failure.
int64_t ReadIntoFreshMemory(const char* path);

}  // namespace turing::bench
