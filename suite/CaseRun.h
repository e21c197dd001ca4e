#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/Finding.h"
#include "check/LoadedProgram.h"
#include "core/LoopSeeker.h"
#include "run/HeadPlace.h"
#include "suite/SuiteFile.h"

namespace turing::suite {

// What became of one case, in the order the checks are made.
// Halt: the machine halted where halt=no forbids it; Loops: it was found to
// run for ever where a halt was required.
enum class Outcome { Pass, Tape, State, Head, At, Halt, Stuck, Loops, Limit, Memory, Load };

// The one word that names an outcome in every report.
std::string_view OutcomeWord(Outcome outcome);

// A stretch of the final tape for a report: from the first to the last
// non-blank cell, widened to take in the head cell, then cut to `kWidth`
// cells around the head.
struct TapeAroundHead {
    static constexpr int64_t kWidth = 60;

    std::string cells;
    std::size_t headAt = 0;  // the head cell's index in `cells`
    bool cutLeft = false;
    bool cutRight = false;
};

TapeAroundHead CutAroundHead(std::string_view tape, int64_t headOffset);

// Kept small: a suite holds one of these for every case not yet reported.
struct CaseResult {
    Outcome outcome = Outcome::Load;
    std::optional<check::FailedLoad> load;  // the loader's message and its finding, for Load
    TapeAroundHead tape;
    int32_t state = 0;
    char head = 0;
    uint64_t steps = 0;  // the true count, past the machine's 32-bit field
    uint64_t ticks = 0;
    uint64_t limit = 0;  // the tick limit the case ran with
    // For a failed case, the --check findings that bear on it (none for a
    // pass or a load failure).
    std::vector<check::Finding> diagnosis;  // the first check::kFindingsShown of them
    std::size_t moreFindings = 0;           // and how many more there were
    std::optional<Loop> loop;               // found, for Loops and a passed halt=no case
    // For Tape and Head: the expected and found symbols, when only look-alikes tell them apart.
    std::optional<std::pair<char, char>> lookAlike;
    std::optional<run::HeadAmongWritten> place;  // where the head stood, for a case with at=
    bool halted = false;
};

// Starts the program as the window would, its tape already replaced by the
// case's input, runs it until it halts, gets stuck or reaches `limit` ticks,
// and judges the result.
CaseResult RunCase(const check::LoadedProgram& program, const SuiteCase& c, uint64_t limit);

}  // namespace turing::suite
