#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace turing::run {

class Session;

struct GradingOptions {
    std::optional<std::string> expectTape;  // compared without leading and trailing blanks
    std::optional<int32_t> expectState;
    std::optional<char> expectHead;  // the head cell's symbol
    bool expectHalt = false;

    bool any() const { return expectTape || expectState || expectHead || expectHalt; }
};

// The default tick limit of a run that is checked, alone or in a suite: a
// looping submission should cost a fraction of a second, not minutes.
constexpr uint64_t kGradingMaxTicks = 10'000'000;

enum class Grade { Passed, Mismatch, NoHalt, Stuck };

// Checks the run against the expectations and writes what was expected and
// found for every failed check. A halt is required when asked for, and also
// for any check of a run left to go until idle (without EVENTs): a machine
// still running at --max-ticks never passes, and one that stopped before a
// step that would apply no rule is reported stuck.
Grade GradeRun(const Session& session, const GradingOptions& options, bool eventsGiven, uint64_t maxTicks,
               std::ostream& report);

}  // namespace turing::run
