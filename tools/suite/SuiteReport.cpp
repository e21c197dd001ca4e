#include "SuiteReport.h"

#include <algorithm>

namespace turing::runner {

std::unique_ptr<SuiteReport> MakeSuiteReport(SuiteFormat format, std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<std::string>& programs) {
    switch (format) {
    case SuiteFormat::Csv: return MakeCsvReport(out, cases);
    case SuiteFormat::Json: return MakeJsonReport(out, suite, cases);
    case SuiteFormat::Text: break;
    }
    return MakeTextReport(out, cases, programs);
}

std::size_t PassedCount(const std::vector<CaseResult>& results) {
    return static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const CaseResult& r) { return r.outcome == Outcome::Pass; }));
}

}  // namespace turing::runner
