#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Machine.h"
#include "programfile/LoadError.h"
#include "programfile/ProgramText.h"

namespace turing {

// Reads a program file into the machine: tape, rule count, rules, the states label,
// the rule list, HeadPos, then two drawings. Throws LoadError, located in
// the file where it could be; what the steps before a failure changed stays
// changed.
void LoadProgram(Machine& machine, const std::string& FileName);

// Where a load found the parts of the file, as byte offsets in the file the
// user gave, for tools that explain a file to its author. With a tape given
// in place of line 2, tapeBegin and tapeEnd span the line it replaced (both
// at the end of line 1 when the file ends inside line 1), and a place read
// inside the given tape is that line's start.
struct LoadTrace {
    struct Rule {
        uint64_t begin = 0;  // the first character of FromState
        uint64_t end = 0;    // just after ToState
        bool whole = false;  // read before the file ended
        friend bool operator==(const Rule&, const Rule&) = default;
    };
    uint64_t tapeBegin = 0;
    uint64_t tapeEnd = 0;
    uint64_t stateCountAt = 0;
    int32_t stateCount = 0;
    uint64_t ruleCountAt = 0;
    std::vector<Rule> rules;  // rule k at [k - 1]
    uint64_t stop = 0;        // where reading stopped
    friend bool operator==(const LoadTrace&, const LoadTrace&) = default;
};

// LoadProgram, also filling `trace` as it reads.
void LoadProgramTraced(Machine& machine, const std::string& FileName, LoadTrace& trace);

// Reads a program held in memory into the machine: the same machine state,
// errors and trace as LoadProgram of a file holding text.str(), except that
// every place (LoadLocation, LoadTrace) is one in text.file(), the bytes the
// user gave. So is the finding of LF line ends: a file that ends inside
// line 1, run with another tape, fails with "Lines end in LF..." at its
// first LF when it holds one, where a file of text.str() would fail with
// "Program file ends before its rule count". Nothing is read from disk.
void LoadProgramText(Machine& machine, const ProgramText& text);
void LoadProgramTextTraced(Machine& machine, const ProgramText& text, LoadTrace& trace);

// Whether `tape` reads whole as line 2: it holds no CR and no end mark.
bool IsWholeTapeLine(std::string_view tape);

// A program loaded once into `loaded`, loaded again with `tape` in place of
// line 2 without reading its text again: `machine` ends as LoadProgramText
// of the same file with that tape leaves it, for a file whose own load
// succeeded with `stateCount` on line 4 and a tape IsWholeTapeLine takes.
void LoadAgain(Machine& machine, const Machine& loaded, int32_t stateCount, std::string_view tape);

// The rule list line: " q<from> <symbol>  ->  <action> q<to> ".
std::string RuleLine(const TRule& rule);

}  // namespace turing
