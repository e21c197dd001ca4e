#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/Judge.h"

namespace turing::tools {

// What was expected and found for every failed check of a run, a line each,
// as turing-run tells them (without its prefix).
std::vector<std::string> VerdictLines(const run::Session& session, const run::Expectations& expect,
                                      const run::Verdict& verdict, uint64_t maxTicks);

}  // namespace turing::tools
