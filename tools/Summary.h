#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace turing {
struct Machine;
}

namespace turing::runner {

class Session;

// The machine stopped in state 0 after having run.
bool Halted(const Machine& machine);

// "stuck: state S reading 'C' has no rule", for a machine whose next step
// would apply no rule (Machine::Stuck).
std::string StuckText(const Machine& machine);

// The tape between its first and last non-blank cells (empty when all blank).
std::string_view NonBlankStretch(std::string_view tape);

// Bytes for a terminal: printable ASCII as is, other bytes as \xNN; past
// `limit` bytes the middle is left out and its length given instead.
std::string ReadableBytes(std::string_view bytes, std::size_t limit = 200);
// The same between two `quote` characters.
std::string QuotedBytes(std::string_view bytes, char quote);

struct SummaryInfo {
    std::string program;
    bool eventsGiven = false;
    uint64_t maxTicks = 0;
    double elapsedSeconds = 0;
};

void WriteSummary(std::ostream& out, const Session& session, const SummaryInfo& info);

}  // namespace turing::runner
