#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseRun.h"
#include "RunnerOptions.h"
#include "SuiteFile.h"

namespace turing::runner {

// A suite's output, written as the results come in: one program at a time,
// in order, then the end.
class SuiteReport {
public:
    virtual ~SuiteReport() = default;
    virtual void program(const std::string& program, const std::vector<CaseResult>& results) = 0;
    virtual void finish() = 0;
};

// The report `options` ask for on `out`, and with --report-dir also a file
// per program in that folder. The cases and programs must outlive the report.
// Throws std::runtime_error when the folder cannot be made.
std::unique_ptr<SuiteReport> MakeSuiteReport(const RunnerOptions& options, std::ostream& out,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<std::string>& programs);

std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs);
std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases);
std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases);
std::unique_ptr<SuiteReport> MakeJunitReport(std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases);
std::unique_ptr<SuiteReport> MakeGradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                                  std::size_t programCount);
std::unique_ptr<SuiteReport> MakeReportFolder(const std::string& folder, const std::vector<SuiteCase>& cases);

std::size_t PassedCount(const std::vector<CaseResult>& results);

// Over the whole class, per case: how many programs passed, and how each failure word counts.
class ClassTally {
public:
    explicit ClassTally(std::size_t caseCount) : counts_(caseCount) {}
    void add(const std::vector<CaseResult>& results);

    std::size_t programs() const { return programs_; }
    std::size_t passed(std::size_t index) const { return count(index, Outcome::Pass); }
    std::size_t count(std::size_t index, Outcome outcome) const { return counts_[index][static_cast<int>(outcome)]; }
    // The failure most programs met in this case (the first word on a tie), or Pass when none failed.
    Outcome commonestFailure(std::size_t index) const;

    static constexpr Outcome kFailures[] = {Outcome::Tape,  Outcome::State, Outcome::Head,
                                            Outcome::Halt,  Outcome::Stuck, Outcome::Loops,
                                            Outcome::Limit, Outcome::Memory, Outcome::Load};

private:
    static constexpr std::size_t kOutcomeCount = static_cast<std::size_t>(Outcome::Load) + 1;
    std::vector<std::array<std::size_t, kOutcomeCount>> counts_;
    std::size_t programs_ = 0;
};

}  // namespace turing::runner
