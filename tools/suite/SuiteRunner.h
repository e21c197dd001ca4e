#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CaseRun.h"
#include "SuiteFile.h"

namespace turing::runner {

// Gets each program's results, programs in the order given, cases in file order.
using ProgramResults = std::function<void(const std::string& program, const std::vector<CaseResult>& results)>;

// Runs every case on every program on `workers` threads, each run with a
// machine of its own. Results are handed on in order as soon as a program's
// cases are all done; the workers run at most a fixed window of cases ahead
// of that, so memory stays bounded whatever the number of programs.
// A case's tick limit is its ticks= check, else `maxTicks`. Rethrows the
// first failure of the runner itself (a temporary file that cannot be written).
void RunSuite(const std::vector<SuiteCase>& cases, const std::vector<std::string>& programs, uint64_t maxTicks,
              unsigned workers, const ProgramResults& deliver);

}  // namespace turing::runner
