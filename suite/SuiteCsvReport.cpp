#include <algorithm>
#include <utility>

#include "suite/CaseText.h"
#include "suite/CopyReport.h"
#include "suite/SuiteReport.h"
#include "text/CsvField.h"

namespace turing::suite {

namespace {

using text::CsvField;

class CsvReport : public SuiteReport {
public:
    CsvReport(std::ostream& out, const std::vector<SuiteCase>& cases, const std::vector<check::ProgramEntry>& programs,
              std::vector<check::SkippedEntry> skipped, const std::vector<check::CopyGroup>& copies)
        : out_(out),
          cases_(cases),
          programs_(programs),
          skipped_(std::move(skipped)),
          sameAs_(copies.empty() ? std::vector<std::vector<std::size_t>>() : SameAsOf(copies, programs.size())),
          students_(std::any_of(programs.begin(), programs.end(),
                                [](const check::ProgramEntry& p) { return p.student.layout != check::Layout::None; })) {
        out_ << (students_ ? "program,key,student" : "program") << ",passed,total,score,max";
        for (std::size_t i = 0; i < cases.size(); ++i) out_ << ',' << CsvField(CaseTitle(i, cases[i]));
        if (!sameAs_.empty()) out_ << ",same_as";
        out_ << '\n';
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const Score score = ScoreOf(cases_, results);
        const std::size_t index = next_++;
        const check::Student& student = programs_.at(index).student;
        out_ << CsvField(Utf8Name(program));
        if (students_) out_ << ',' << CsvField(student.key) << ',' << CsvField(Utf8Name(student.name));
        out_ << ',' << PassedCount(results) << ',' << results.size() << ',' << score.points << ',' << score.max;
        for (const CaseResult& r : results) out_ << ',' << OutcomeWord(r.outcome);
        if (!sameAs_.empty()) {
            std::string others;
            for (const std::size_t other : sameAs_[index])
                others += (others.empty() ? "" : "; ") + Utf8Name(programs_.at(other).path);
            out_ << ',' << CsvField(others);
        }
        out_ << '\n';
    }

    // A row per entry left out, after the programs: no numbers, so a sum, a
    // mean or a count of the score column passes over it, and "skipped" in
    // each case column, which a filter shows or hides.
    void finish() override {
        for (const check::SkippedEntry& entry : skipped_) {
            out_ << CsvField(Utf8Name(entry.path)) << (students_ ? ",," : "") << ",,,,";
            for (std::size_t i = 0; i < cases_.size(); ++i) out_ << ",skipped";
            if (!sameAs_.empty()) out_ << ',';
            out_ << '\n';
        }
        out_.flush();
    }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const std::vector<check::ProgramEntry>& programs_;
    const std::vector<check::SkippedEntry> skipped_;
    // With copies in the class: per program the others of its group, in a last column.
    const std::vector<std::vector<std::size_t>> sameAs_;
    const bool students_;   // a learning system's download names its students: two columns for them
    std::size_t next_ = 0;  // results come in the programs' order
};

}  // namespace

std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                           const std::vector<check::ProgramEntry>& programs,
                                           const std::vector<check::SkippedEntry>& skipped,
                                           const std::vector<check::CopyGroup>& copies) {
    return std::make_unique<CsvReport>(out, cases, programs, skipped, copies);
}

}  // namespace turing::suite
