#include "suite/SuiteReport.h"

#include <algorithm>

#include "suite/CaseText.h"
#include "suite/CopyReport.h"
#include "text/ShownName.h"

namespace turing::suite {

namespace {

// Hands every program on to each of several reports.
class BothReports : public SuiteReport {
public:
    // Takes ownership of both reports. Neither may be null, as the calls are passed on without a
    // check.
    BothReports(std::unique_ptr<SuiteReport> first, std::unique_ptr<SuiteReport> second)
        : first_(std::move(first)), second_(std::move(second)) {}

    void program(const std::string& program, const std::vector<CaseResult>& results) override {
        // The folder report is the first one, so if it throws, the second does not get this
        // program.
        first_->program(program, results);
        second_->program(program, results);
    }

    void finish() override {
        first_->finish();
        second_->finish();
    }

private:
    std::unique_ptr<SuiteReport> first_;
    std::unique_ptr<SuiteReport> second_;
};

std::unique_ptr<SuiteReport> MakeFormat(const ReportOptions& options, std::ostream& out,
                                        const std::vector<SuiteCase>& cases,
                                        const std::vector<check::ProgramEntry>& programs) {
    switch (options.format) {
    case SuiteFormat::Csv: return MakeCsvReport(out, cases, programs, options.skipped, options.copies);
    case SuiteFormat::Json: return MakeJsonReport(out, options.suite, cases, programs, options.skipped, options.copies);
    case SuiteFormat::Gradebook: return MakeGradebookReport(out, options.suite, cases, programs);
    case SuiteFormat::Junit: return MakeJunitReport(out, options.suite, cases, options.skipped);
    case SuiteFormat::Gradescope: return MakeGradescopeReport(out, cases, programs.size(), options.skipped);
    case SuiteFormat::Text: break;
    }
    std::vector<std::string> names;
    std::vector<std::string> asides;
    names.reserve(programs.size());
    for (const check::ProgramEntry& program : programs) {
        names.push_back(program.path);
        if (!program.note.empty()) asides.push_back(text::ShownName(program.path) + ": " + program.note);
    }
    for (const check::SkippedEntry& entry : options.skipped)
        asides.push_back(check::SkippedText(entry) + ", not counted");
    return MakeTextReport(out, cases, names, asides, CopyLines(options.copies, programs));
}

}  // namespace

std::unique_ptr<SuiteReport> MakeSuiteReport(const ReportOptions& options, std::ostream& out,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<check::ProgramEntry>& programs) {
    if (options.reportDir.empty()) return MakeFormat(options, out, cases, programs);
    // The folder first: a folder that cannot or must not be written stops the suite before any output.
    std::unique_ptr<SuiteReport> folder =
        MakeReportFolder(options.reportDir, options.suite, cases, programs, options.gradedArgs);
    // The format's report is made last because a report may write its opening as soon as it is
    // constructed, as the JSON one does.
    return std::make_unique<BothReports>(std::move(folder), MakeFormat(options, out, cases, programs));
}

std::size_t PassedCount(const std::vector<CaseResult>& results) {
    return static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const CaseResult& r) { return r.outcome == Outcome::Pass; }));
}

bool PassedEveryCase(const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results) {
    // Stops at the first failed case that carries points. Without any results the answer is true.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (cases[i].weight() > 0 && results[i].outcome != Outcome::Pass) return false;
    return true;
}

bool DidNotLoad(const std::vector<CaseResult>& results) {
    // all_of is true for an empty range, so without the first test a program with no results would
    // count as not loaded.
    return !results.empty() &&
           std::all_of(results.begin(), results.end(), [](const CaseResult& r) { return r.outcome == Outcome::Load; });
}

void ClassTally::add(const std::vector<CaseResult>& results) {
    ++programs_;
    if (DidNotLoad(results)) ++unloaded_;
    ++scores_[ScoreOf(cases_, results).points];
    for (std::size_t i = 0; i < results.size(); ++i) ++counts_[i][static_cast<std::size_t>(results[i].outcome)];
}

Outcome ClassTally::commonestFailure(std::size_t index) const {
    Outcome commonest = Outcome::Pass;
    std::size_t most = 0;
    // Only a strictly larger count replaces the current one, so the order of kFailures settles
    // ties: with Tape 2 and State 2, Tape stays. If every count is 0, Pass is returned.
    for (const Outcome failure : kFailures) {
        // A program that did not load fails every case alike and says nothing about this one.
        if (met(index, failure) > most) {
            most = met(index, failure);
            commonest = failure;
        }
    }
    return commonest;
}

}  // namespace turing::suite
