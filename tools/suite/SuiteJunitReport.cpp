#include "CaseText.h"
#include "MarkupText.h"
#include "ShownName.h"
#include "SuiteReport.h"

namespace turing::runner {

namespace {

// JUnit XML as CI servers read it: a testsuite per program, a testcase per
// case, and a failure with the expected and found line for each failed case.
class JunitReport : public SuiteReport {
public:
    JunitReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases)
        : out_(out), cases_(cases) {
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" << MarkupText(ShownName(suite)) << "\">\n";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        // Names, tapes and locations are shown without control bytes, which XML 1.0 cannot hold.
        const std::string name = MarkupText(ShownName(program));
        const std::size_t failures = results.size() - PassedCount(results);
        out_ << "  <testsuite name=\"" << name << "\" tests=\"" << results.size() << "\" failures=\"" << failures
             << "\" errors=\"0\" skipped=\"0\">\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            const CaseResult& r = results[i];
            out_ << "    <testcase name=\"" << MarkupText(CaseTitle(i, cases_[i])) << "\" classname=\"" << name << '"';
            if (r.outcome == Outcome::Pass) {
                out_ << "/>\n";
                continue;
            }
            const std::string failure = MarkupText(FailureText(program, cases_[i], r));
            out_ << ">\n      <failure type=\"" << OutcomeWord(r.outcome) << "\" message=\"" << failure << "\">"
                 << "line " << cases_[i].line << " of the suite: "
                 << MarkupText(FailureWithNotes(program, cases_[i], r)) << "</failure>\n    </testcase>\n";
        }
        out_ << "  </testsuite>\n";
    }

    void finish() override {
        out_ << "</testsuites>\n";
        out_.flush();
    }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeJunitReport(std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases) {
    return std::make_unique<JunitReport>(out, suite, cases);
}

}  // namespace turing::runner
