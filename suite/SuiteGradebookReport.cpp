#include <filesystem>

#include "suite/CaseText.h"
#include "suite/SuiteReport.h"
#include "text/CsvField.h"

namespace turing::suite {

namespace {

using check::Layout;
using text::CsvField;

// The layout every program came in, or None for a plain or mixed class.
Layout ClassLayout(const std::vector<check::ProgramEntry>& programs) {
    if (programs.empty()) return Layout::None;
    const Layout first = programs.front().student.layout;
    for (const check::ProgramEntry& program : programs)
        if (program.student.layout != first) return Layout::None;
    return first;
}

// One row per student in the columns the class's learning system imports:
// Moodle's grading worksheet, Canvas's gradebook, or key, name, score and
// maximum for any other. UTF-8 behind a byte-order mark, which spreadsheet
// programs need to read it as UTF-8.
class GradebookReport : public SuiteReport {
public:
    GradebookReport(std::ostream& out, const std::string& suite, const std::vector<SuiteCase>& cases,
                    const std::vector<check::ProgramEntry>& programs)
        : out_(out), cases_(cases), programs_(programs), layout_(ClassLayout(programs)) {
        out_ << "\xEF\xBB\xBF";
        uint64_t max = 0;
        for (const SuiteCase& c : cases) max += c.weight();
        switch (layout_) {
        case Layout::Moodle: out_ << "Identifier,Full name,Grade,Maximum Grade\n"; break;
        case Layout::Canvas:
            out_ << "Student,ID,SIS User ID,SIS Login ID,Section,"
                 << CsvField(Utf8Name(std::filesystem::path(suite).stem().string())) << "\n"
                 << "    Points Possible,,,,," << max << '\n';
            break;
        case Layout::Gradescope:
        case Layout::None: out_ << "key,name,score,max\n"; break;
        }
    }

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        const check::Student& student = programs_.at(next_++).student;
        const Score score = ScoreOf(cases_, results);
        const std::string name = CsvField(Utf8Name(student.name.empty() ? program : student.name));
        switch (layout_) {
        case Layout::Moodle:
            out_ << CsvField("Participant " + student.key) << ',' << name << ',' << score.points << ',' << score.max;
            break;
        case Layout::Canvas: out_ << name << ',' << CsvField(student.key) << ",,,," << score.points; break;
        case Layout::Gradescope:
        case Layout::None:
            out_ << CsvField(student.key) << ',' << name << ',' << score.points << ',' << score.max;
            break;
        }
        out_ << '\n';
    }

    void finish() override { out_.flush(); }

private:
    std::ostream& out_;
    const std::vector<SuiteCase>& cases_;
    const std::vector<check::ProgramEntry>& programs_;
    const Layout layout_;
    std::size_t next_ = 0;  // results come in the programs' order
};

}  // namespace

std::unique_ptr<SuiteReport> MakeGradebookReport(std::ostream& out, const std::string& suite,
                                                 const std::vector<SuiteCase>& cases,
                                                 const std::vector<check::ProgramEntry>& programs) {
    return std::make_unique<GradebookReport>(out, suite, cases, programs);
}

}  // namespace turing::suite
