#include <utility>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "text/MarkupText.h"
#include "text/ShownName.h"

namespace turing::suite {

namespace {

// Characters XML 1.0 forbids or tells against: controls (line ends too, which
// an attribute would turn into spaces), non-characters such as U+FFFE.
bool UnfitForXml(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Text for an element or an attribute: each byte of a character XML cannot
// hold, and each byte outside UTF-8, as \xNN, as the text report shows them.
std::string Xml(const std::string& text) { return text::MarkupText(text::EscapedCharacters(text, UnfitForXml)); }

// JUnit XML as CI servers read it: a testsuite per program, a testcase per
// case, and a failure with the expected and found line for each failed case.
class JunitReport : public SuiteReport {
public:
    JunitReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases,
                std::vector<check::SkippedEntry> skipped)
        : out_(out), cases_(cases), skipped_(std::move(skipped)) {
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" << Xml(text::ShownName(suite))
             << "\">\n";
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const std::string name = Xml(text::ShownName(program));
        const std::size_t failures = results.size() - PassedCount(results);
        out_ << "  <testsuite name=\"" << name << "\" tests=\"" << results.size() << "\" failures=\"" << failures
             << "\" errors=\"0\" skipped=\"0\">\n";
        for (std::size_t i = 0; i < results.size(); ++i) {
            const CaseResult& r = results[i];
            out_ << "    <testcase name=\"" << Xml(CaseTitle(i, cases_[i])) << "\" classname=\"" << name << '"';
            if (r.outcome == Outcome::Pass) {
                out_ << "/>\n";
                continue;
            }
            const std::string failure = Xml(FailureText(program, cases_[i], r));
            out_ << ">\n      <failure type=\"" << OutcomeWord(r.outcome) << "\" message=\"" << failure << "\">"
                 << "line " << cases_[i].line
                 << " of the suite: " << text::MarkupText(FailureWithNotes(program, cases_[i], r))
                 << "</failure>\n    </testcase>\n";
        }
        out_ << "  </testsuite>\n";
    }

    // An entry left out is a testsuite of one skipped test, as CI servers
    // show a test not run: neither passed nor failed.
    void finish() override {
        for (const check::SkippedEntry& entry : skipped_) {
            const std::string name = Xml(text::ShownName(entry.path));
            out_ << "  <testsuite name=\"" << name
                 << "\" tests=\"1\" failures=\"0\" errors=\"0\" skipped=\"1\">\n    <testcase name=\"not graded\" "
                 << "classname=\"" << name << "\">\n      <skipped message=\"" << Xml(entry.why)
                 << "\"/>\n    </testcase>\n  </testsuite>\n";
        }
        out_ << "</testsuites>\n";
        out_.flush();
    }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const std::vector<check::SkippedEntry> skipped_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeJunitReport(std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<check::SkippedEntry>& skipped) {
    return std::make_unique<JunitReport>(out, suite, cases, skipped);
}

}  // namespace turing::suite
