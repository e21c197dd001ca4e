#pragma once

#include <time.h>

namespace turing::bench {

// CPU time (user and system) of the calling thread, in seconds. The figures
// are timed with it rather than the wall clock, because the cores are shared
// and a busy neighbour would otherwise show up as a slow machine.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace turing::bench
