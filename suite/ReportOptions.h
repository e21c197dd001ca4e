#pragma once

#include <string>
#include <vector>

#include "check/CopySearch.h"
#include "check/ProgramList.h"

namespace turing::suite {

enum class SuiteFormat { Text, Csv, Json, Junit, Gradescope, Gradebook };

// How a suite's results are reported.
struct ReportOptions {
    SuiteFormat format = SuiteFormat::Text;
    std::string suite;                         // the suite file as named
    std::string reportDir;                     // when set, a plain-text report per program goes there
    std::vector<std::string> gradedArgs;       // the files and folders graded, which reportDir keeps out of
    std::vector<check::SkippedEntry> skipped;  // left out of the listing, told by every format but the gradebook
    std::vector<check::CopyGroup> copies;      // by the programs' indices, told in the text, CSV and JSON reports
};

}  // namespace turing::suite
