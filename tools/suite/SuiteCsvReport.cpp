/*
 * Writes suite results as a CSV table with one row per program and one outcome column per case.
 * The constructor writes the header, each program call adds a row, and finish flushes the stream.
 */
#include "SuiteReport.h"

namespace turing::runner {

namespace {

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    // Quotes inside the field are doubled, so a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

class CsvReport : public SuiteReport {
public:
    // Two cases give the header program,passed,total,case1,case2; rows line up with it only if
    // results holds one entry per case, in suite order.
    CsvReport(std::ostream& out, std::size_t caseCount) : out_(out) {
        out_ << "program,passed,total";
        for (std::size_t i = 1; i <= caseCount; ++i) out_ << ",case" << i;
        out_ << '\n';
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        out_ << CsvField(program) << ',' << PassedCount(results) << ',' << results.size();
        for (const CaseResult& r : results) out_ << ',' << OutcomeWord(r.outcome);
        out_ << '\n';
    }

    void finish() override { out_.flush(); }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases) {
    return std::make_unique<CsvReport>(out, cases.size());
}

}  // namespace turing::runner
