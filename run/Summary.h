#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "run/RunEnding.h"

namespace turing::run {

class Session;

struct SummaryInfo {
    std::string program;
    bool eventsGiven = false;
    uint64_t maxTicks = 0;
    double elapsedSeconds = 0;
    // The --check findings that bear on a failed run.
    std::vector<check::Finding> diagnosis;
    std::size_t moreFindings = 0;  // left out of `diagnosis`
};

void WriteSummary(std::ostream& out, const Session& session, const SummaryInfo& info);

}  // namespace turing::run
