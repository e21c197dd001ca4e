#include <algorithm>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "text/CsvField.h"

namespace turing::suite {

namespace {

using text::CsvField;

class CsvReport : public SuiteReport {
public:
    CsvReport(std::ostream& out, const std::vector<SuiteCase>& cases, const std::vector<check::ProgramEntry>& programs)
        : out_(out),
          cases_(cases),
          programs_(programs),
          students_(std::any_of(programs.begin(), programs.end(),
                                [](const check::ProgramEntry& p) { return p.student.layout != check::Layout::None; })) {
        out_ << (students_ ? "program,key,student" : "program") << ",passed,total,score,max";
        for (std::size_t i = 0; i < cases.size(); ++i) out_ << ',' << CsvField(CaseTitle(i, cases[i]));
        out_ << '\n';
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const Score score = ScoreOf(cases_, results);
        const check::Student& student = programs_.at(next_++).student;
        out_ << CsvField(Utf8Name(program));
        if (students_) out_ << ',' << CsvField(student.key) << ',' << CsvField(Utf8Name(student.name));
        out_ << ',' << PassedCount(results) << ',' << results.size() << ',' << score.points << ',' << score.max;
        for (const CaseResult& r : results) out_ << ',' << OutcomeWord(r.outcome);
        out_ << '\n';
    }

    void finish() override { out_.flush(); }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const std::vector<check::ProgramEntry>& programs_;
    const bool students_;   // a learning system's download names its students: two columns for them
    std::size_t next_ = 0;  // results come in the programs' order
};

}  // namespace

std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                           const std::vector<check::ProgramEntry>& programs) {
    return std::make_unique<CsvReport>(out, cases, programs);
}

}  // namespace turing::suite
