#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "suite/CaseRun.h"
#include "suite/SuiteFile.h"
#include "suite/SuitePrograms.h"

namespace turing::suite {

// Gets each program's results, programs in the order given, cases in file order.
using ProgramResults = std::function<void(const std::string& program, const std::vector<CaseResult>& results)>;

class SuiteJobs;

// Runs every case on every program on worker threads, each run with a
// machine of its own. Results are handed on in order as soon as a program's
// cases are all done; the workers run at most a fixed window of cases ahead
// of that, so memory stays bounded whatever the number of programs.
// A case's tick limit is its ticks= check, else `maxTicks`.
class SuiteRun {
public:
    // Starts up to `workers` threads and goes on with those that start.
    // Throws std::system_error when not one can.
    // The programs stay the caller's, which may have read some already.
    SuiteRun(const std::vector<SuiteCase>& cases, std::deque<ProgramSource>& programs, uint64_t maxTicks,
             unsigned workers);
    // Lets the workers go, whatever they were doing, and waits for them.
    ~SuiteRun();
    SuiteRun(const SuiteRun&) = delete;
    SuiteRun& operator=(const SuiteRun&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    // Hands on every program's results; rethrows the first failure of the
    // runner itself (not of a program).
    void handOn(const ProgramResults& deliver);

private:
    std::unique_ptr<SuiteJobs> jobs_;
    std::vector<std::jthread> threads_;
};

}  // namespace turing::suite
