#include <string_view>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"

namespace turing::suite {

namespace {

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote or a
// line end; one that a spreadsheet would take as a formula (a student can name
// a file "=HYPERLINK(...).mt") starts with a quote mark, which makes it text.
std::string CsvField(const std::string& text) {
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    std::string cell = formula ? "'" + text : text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

class CsvReport : public SuiteReport {
public:
    CsvReport(std::ostream& out, const std::vector<SuiteCase>& cases) : out_(out), cases_(cases) {
        out_ << "program,passed,total,score,max";
        for (std::size_t i = 0; i < cases.size(); ++i) out_ << ',' << CsvField(CaseTitle(i, cases[i]));
        out_ << '\n';
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const Score score = ScoreOf(cases_, results);
        out_ << CsvField(Utf8Name(program)) << ',' << PassedCount(results) << ',' << results.size() << ','
             << score.points << ',' << score.max;
        for (const CaseResult& r : results) out_ << ',' << OutcomeWord(r.outcome);
        out_ << '\n';
    }

    void finish() override { out_.flush(); }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases) {
    return std::make_unique<CsvReport>(out, cases);
}

}  // namespace turing::suite
