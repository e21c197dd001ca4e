#pragma once

#include <string>
#include <vector>

#include "suite/SuiteFile.h"

namespace turing::suite {

// Warnings about a suite against the programs it grades (those that load):
// a letter of an expected tape that no program writes and the case's input
// does not hold, so no program can pass; and a letter of the suite whose
// look-alike the programs use while they never use the letter itself. Each
// letter is told once, where it first stands.
std::vector<SuiteWarning> LintAgainstPrograms(const std::vector<SuiteCase>& cases,
                                              const std::vector<std::string>& programs);

}  // namespace turing::suite
