#pragma once

#include <array>
#include <string>
#include <vector>

#include "check/LoadedProgram.h"
#include "suite/SuiteFile.h"

namespace turing::suite {

// What the rules of the programs that load read and what they write.
struct ProgramsAlphabet {
    using Symbols = std::array<bool, 256>;
    Symbols used{};
    Symbols written{};
    bool any = false;  // a program loaded

    void add(const check::LoadedProgram& program);
};

// Warnings about a suite against the programs it grades (those that load):
// a letter of an expected tape that no program writes and the case's input
// does not hold, so no program can pass; and a letter of the suite whose
// look-alike the programs use while they never use the letter itself. Each
// letter is told once, where it first stands.
std::vector<SuiteWarning> LintAgainstPrograms(const std::vector<SuiteCase>& cases, const ProgramsAlphabet& alphabet);

}  // namespace turing::suite
