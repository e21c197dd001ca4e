/*
 * Chooses and builds the report for a suite, and counts results for the reports. MakeSuiteReport
 * returns a single format, or pairs it with a report folder behind the same interface, so the
 * caller drives both through one object. ClassTally gathers outcomes per case as programs are
 * added, for summaries at the end.
 */
#include "SuiteReport.h"

#include <algorithm>

namespace turing::runner {

namespace {

// Hands every program on to each of several reports.
class BothReports : public SuiteReport {
public:
    BothReports(std::unique_ptr<SuiteReport> first, std::unique_ptr<SuiteReport> second)
        : first_(std::move(first)), second_(std::move(second)) {}

    // The first report gets the program before the second; if it throws, the second never sees
    // that program.
    void program(const std::string& program, const std::vector<CaseResult>& results) override {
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

std::unique_ptr<SuiteReport> MakeFormat(const RunnerOptions& options, std::ostream& out,
                                        const std::vector<SuiteCase>& cases,
                                        const std::vector<std::string>& programs) {
    switch (options.suiteFormat) {
    case SuiteFormat::Csv: return MakeCsvReport(out, cases);
    case SuiteFormat::Json: return MakeJsonReport(out, *options.suite, cases);
    case SuiteFormat::Junit: return MakeJunitReport(out, *options.suite, cases);
    case SuiteFormat::Gradescope: return MakeGradescopeReport(out, cases, programs.size());
    // Text leaves the switch, so the return below also covers a value outside the list.
    case SuiteFormat::Text: break;
    }
    return MakeTextReport(out, cases, programs);
}

}  // namespace

std::unique_ptr<SuiteReport> MakeSuiteReport(const RunnerOptions& options, std::ostream& out,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<std::string>& programs) {
    if (options.reportDir.empty()) return MakeFormat(options, out, cases, programs);
    // The folder first: a folder that cannot be made stops the suite before any output.
    std::unique_ptr<SuiteReport> folder = MakeReportFolder(options.reportDir, cases);
    // The folder needs its own statement above, because the order in which arguments are evaluated
    // is not fixed.
    return std::make_unique<BothReports>(std::move(folder), MakeFormat(options, out, cases, programs));
}

std::size_t PassedCount(const std::vector<CaseResult>& results) {
    return static_cast<std::size_t>(
        std::count_if(results.begin(), results.end(), [](const CaseResult& r) { return r.outcome == Outcome::Pass; }));
}

void ClassTally::add(const std::vector<CaseResult>& results) {
    ++programs_;
    // Position i in the results is the case's index, so there must be no more results than the
    // tally has cases.
    for (std::size_t i = 0; i < results.size(); ++i) ++counts_[i][static_cast<int>(results[i].outcome)];
}

Outcome ClassTally::commonestFailure(std::size_t index) const {
    Outcome commonest = Outcome::Pass;
    std::size_t most = 0;
    for (const Outcome failure : kFailures) {
        // Strictly greater keeps the earlier entry of kFailures on a tie: with Tape 2 and Stuck 2
        // the answer is Tape.
        if (count(index, failure) > most) {
            most = count(index, failure);
            commonest = failure;
        }
    }
    return commonest;
}

}  // namespace turing::runner
