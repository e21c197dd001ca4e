#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Rule.h"

namespace turing {

// What a load was reading when it failed.
enum class LoadItem {
    File,        // opening the file; no place in it
    Tape,        // line 2
    StateCount,  // the number of line 4
    RuleCount,   // the number of line 5
    FromState,   // of rule `rule`
    ToState,     // of rule `rule`
};

// A rule whose text ran on past the line it starts on (a missing space or a
// missing new state), when a failure follows from it: where it starts, the
// line its new state came from, and what was read. The rule that failed
// itself has no new state read.
struct OverrunRule {
    int32_t rule = 0;
    uint64_t line = 0;
    uint64_t column = 0;
    uint64_t newStateLine = 0;
    TRule read;
};

// Where a load failed: the 1-based line and column, in bytes, of the first
// character it could not use, with lines counted as an editor shows them,
// and its byte offset, all in the file the user gave. Line 0 when the failure
// has no place in the file. A place inside a tape given in place of line 2
// is that line's start (offset), its line, and the 1-based column in the
// given tape; a file that ends inside line 1 gets the tape on the next line.
struct LoadLocation {
    uint64_t line = 0;
    uint64_t column = 0;
    uint64_t offset = 0;
    bool inGivenTape = false;
    LoadItem item = LoadItem::File;
    int32_t rule = 0;
    std::string found;     // the characters read as the failing number or the rule count
    std::string ruleText;  // for ToState: the rule's characters up to the end of `found`
    std::optional<OverrunRule> overrun;
    // For FromState: the failing run stands on the line the rule before ended on.
    bool onPreviousRuleLine = false;
};

// What kind of failure a load met, for those that tell it apart without
// reading the message.
enum class LoadFailure {
    Io,                   // an input/output failure, code() its number
    InvalidNumber,        // a count or a state that is no number
    RangeCheck,           // a rule count out of range
    LineFeedLineEnds,     // the file ended before line 5, holding LF but no CR
    EndsBeforeRuleCount,  // the file ended before line 5 otherwise
    OutOfMemory,
    NotGradable,  // an entry of a listing that is no program file to load
};

// A failed load: its kind, the message the error box shows, the input/output
// code behind it (0 for failures that carry none, like "Range check error"),
// and where in the file it happened.
class LoadError : public std::runtime_error {
public:
    LoadError(LoadFailure kind, const std::string& message, int code = 0)
        : std::runtime_error(message), kind_(kind), code_(code) {}
    LoadFailure kind() const { return kind_; }
    int code() const { return code_; }
    const LoadLocation& location() const { return location_; }
    void locate(LoadLocation location) { location_ = std::move(location); }

private:
    LoadFailure kind_;
    int code_;
    LoadLocation location_;
};

}  // namespace turing
