#pragma once

#include <string>

#include "LoadError.h"
#include "Machine.h"

namespace turing {

// Reads a program file into the machine: tape, rule count, rules, Label12,
// the rule list, HeadPos, then two drawings. Throws LoadError; what the steps
// before a failure changed stays changed.
void LoadProgram(Machine& machine, const std::string& FileName);

// The rule list line: " q<from> <symbol>  ->  <action> q<to> ".
std::string RuleLine(const TRule& rule);

}  // namespace turing
