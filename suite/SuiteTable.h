#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "suite/CaseRun.h"
#include "suite/SuiteFile.h"

namespace turing::suite {

// The text table of a suite, a row per program and a column per case,
// laid out for the longest of the programs' names.
class SuiteTable {
public:
    SuiteTable(const std::vector<std::string>& programs, const std::vector<SuiteCase>& cases);

    std::string header() const;
    // The program's row: its name as ShownName shows it, the passed share, the
    // points scored of all and a word per case.
    std::string row(const std::string& program, const std::vector<CaseResult>& results) const;

private:
    std::string line(const std::vector<std::string>& cells) const;

    const std::vector<SuiteCase>& cases_;
    std::size_t nameWidth_ = 0;
    std::size_t passedWidth_ = 0;
    std::size_t scoreWidth_ = 0;
    std::size_t caseWidth_ = 0;
};

}  // namespace turing::suite
