#pragma once

#include <ostream>

#include "tools/RunnerOptions.h"

namespace turing::tools {

enum class SuiteVerdict { AllPassed, SomeFailed, BadSuite };

// turing-run --suite: reads the suite, runs it on every program and writes
// the report to `out`; a bad suite or program folder is told on `errors`.
SuiteVerdict RunSuiteCommand(const RunnerOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace turing::tools
