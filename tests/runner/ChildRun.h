#pragma once

#include <sys/resource.h>

#include <csignal>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/runner/RunnerProcess.h"

namespace turing::testing {

// How a hostile run of turing-run is held in its child process.
struct ChildLimits {
    rlim_t addressSpace = RLIM_INFINITY;
    rlim_t stack = 0;           // 0: as it is; also the size of each new thread's stack
    bool ordinaryUser = false;  // drop root's right to read every file
    std::vector<std::pair<std::string, std::string>> environment;  // set, even to ""
    int killAfterMs = 0;                                           // 0: let it run; else `killSignal` then
    int killSignal = SIGINT;
    std::function<void()> beforeKill;  // called just before the signal is sent
    rlim_t fileSize = RLIM_INFINITY;   // largest file it may write; a write past it fails (SIGXFSZ ignored)
    bool fileSizeSignal = false;       // with fileSize: SIGXFSZ left as it is, so a write past it sends it
    bool stdoutFull = false;           // standard output on /dev/full
    bool stdoutClosedPipe = false;     // standard output on a pipe nobody reads (as `| head -0`)
    std::string stdoutAppend;          // standard output appended to this file (as `>> FILE`)
};

// Runs the built turing-run in `workDir` under these limits. A run still
// going after 20 s is killed and reported with status -1, so a hang fails
// the test that waits for it instead of blocking the suite.
RunResult RunInChild(const std::vector<std::string>& args, const std::string& workDir, const ChildLimits& limits);

}  // namespace turing::testing
