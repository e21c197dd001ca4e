#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"

namespace turing::check {

// "error" or "warning".
std::string_view SeverityWord(Severity severity);

// Where findings become text for people: the words of a finding, made from
// its code and arguments. Every code has its one renderer here.
std::string FindingWords(const Finding& finding);

// Where a look-alike symbol or a UTF-8 letter stands, as an argument: on
// the tape of line 2, on a tape given in its place, or in a rule, read or
// written.
enum class SymbolPlace { Tape, GivenTape, RuleReads, RuleWrites };

// What explains a load's number that is no number, an argument of a
// "not-a-number" finding after the loader's message, what was read (0 the
// number of states, 1 the rule count, 2 a rule's state, 3 its new state),
// the bytes found and the rule; each kind takes the arguments listed after
// it.
enum class NumberFailure {
    Plain,
    OutOfRange,
    Utf8Letter,       // the letter
    RunsOn,           // the rule that ran on, the line it ran into, that rule as read, whether with its new state
    Separated,        // the run as it should be written
    TextAfterRule,    //
    ToState,          //
    ToStateRead,      // the rule as read, the gap taken for a field (0 none, 1 the symbol, 2 the action), the gap
    LooksLikeDigits,  // the number meant, the first letter that passes for a digit, that digit
};

// A finding in the form compilers use, so editors and terminals can jump to
// it: "FILE:LINE:COL: error: TEXT", or "FILE: error: TEXT" when line is 0.
std::string FindingLine(std::string_view file, const Finding& finding);

// The same without the file, for a list beside the one text it speaks of:
// "LINE:COL: warning: TEXT", or "warning: TEXT" when line is 0.
std::string PlacedFinding(const Finding& finding);

// How many findings a report shows beside one failure: a large program's
// thousands would make every report grow with the program.
inline constexpr std::size_t kFindingsShown = 5;
// Keeps the first kFindingsShown findings; returns how many it left out.
std::size_t KeepFirstFindings(std::vector<Finding>& findings);
// The line that stands for those left out: "... and 32,757 more; turing-run
// --check lists them all".
std::string MoreFindingsText(std::size_t more);

}  // namespace turing::check
