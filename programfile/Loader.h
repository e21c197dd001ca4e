#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LoadError.h"
#include "Machine.h"

namespace turing {

// Reads a program file into the machine: tape, rule count, rules, Label12,
// the rule list, HeadPos, then two drawings. Throws LoadError, located in
// the file where it could be; what the steps before a failure changed stays
// changed.
void LoadProgram(Machine& machine, const std::string& FileName);

// Where a load found the parts of the file, as byte offsets, for tools that
// explain a file to its author.
struct LoadTrace {
    struct Rule {
        uint64_t begin = 0;  // the first character of FromState
        uint64_t end = 0;    // just after ToState
        bool whole = false;  // read before the file ended
    };
    uint64_t tapeBegin = 0;
    uint64_t tapeEnd = 0;
    uint64_t stateCountAt = 0;
    int32_t stateCount = 0;
    uint64_t ruleCountAt = 0;
    std::vector<Rule> rules;  // rule k at [k - 1]
    uint64_t stop = 0;        // where reading stopped
};

// LoadProgram, also filling `trace` as it reads.
void LoadProgramTraced(Machine& machine, const std::string& FileName, LoadTrace& trace);

// The rule list line: " q<from> <symbol>  ->  <action> q<to> ".
std::string RuleLine(const TRule& rule);

}  // namespace turing
