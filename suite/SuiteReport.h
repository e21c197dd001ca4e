#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "check/ProgramList.h"
#include "suite/CaseRun.h"
#include "suite/ReportOptions.h"
#include "suite/SuiteFile.h"

namespace turing::suite {

// A suite's output, written as the results come in: one program at a time,
// in order, then the end.
class SuiteReport {
public:
    virtual ~SuiteReport() = default;
    virtual void program(const std::string& program, const std::vector<CaseResult>& results) = 0;
    virtual void finish() = 0;
};

// The report `options` ask for on `out`, and with a report folder also a file
// per program in that folder. The cases and programs must outlive the report.
// Throws std::runtime_error when the folder cannot be made or must not be
// written (see MakeReportFolder).
std::unique_ptr<SuiteReport> MakeSuiteReport(const ReportOptions& options, std::ostream& out,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<check::ProgramEntry>& programs);

// The text report; `copies` are lines of the class summary (CopyLines),
// `asides` lines said after it (notes on programs, entries skipped).
std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs,
                                            const std::vector<std::string>& asides = {},
                                            const std::vector<std::string>& copies = {});
// The CSV, JSON and gradebook reports take the results in the order of `programs`.
// Entries the listing left out (`skipped`) are told by each as fits it, never as a program.
std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                           const std::vector<check::ProgramEntry>& programs,
                                           const std::vector<check::SkippedEntry>& skipped,
                                           const std::vector<check::CopyGroup>& copies = {});
std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases,
                                            const std::vector<check::ProgramEntry>& programs,
                                            const std::vector<check::SkippedEntry>& skipped,
                                            const std::vector<check::CopyGroup>& copies = {});
std::unique_ptr<SuiteReport> MakeGradebookReport(std::ostream& out, const std::string& suite,
                                                 const std::vector<SuiteCase>& cases,
                                                 const std::vector<check::ProgramEntry>& programs);
std::unique_ptr<SuiteReport> MakeJunitReport(std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<check::SkippedEntry>& skipped);
std::unique_ptr<SuiteReport> MakeGradescopeReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                                  std::size_t programCount,
                                                  const std::vector<check::SkippedEntry>& skipped);
// A file per program in `folder`, named after the program file, or after the
// folder of a submission given as a folder. Throws std::runtime_error, before
// writing anything, when the folder cannot be made, when it is or lies in a
// folder being graded or holding a program being graded (the reports would be
// graded as programs next time), or
// when a report would replace a file that is not a report of ours.
std::unique_ptr<SuiteReport> MakeReportFolder(const std::string& folder, const std::string& suite,
                                              const std::vector<SuiteCase>& cases,
                                              const std::vector<check::ProgramEntry>& programs,
                                              const std::vector<std::string>& gradedArgs);

// Why `folder` must not take the reports, or empty: it is or would be made
// in a folder being graded or holding a program being graded (as written or
// through links, existing or not), where the next run would grade them.
std::string ReportFolderProblem(const std::string& folder, const std::vector<std::string>& gradedArgs);

std::size_t PassedCount(const std::vector<CaseResult>& results);
// Every case that carries points passed; a case with points=0 only informs.
bool PassedEveryCase(const std::vector<SuiteCase>& cases, const std::vector<CaseResult>& results);
// Every case failed to load: the program file itself is at fault.
bool DidNotLoad(const std::vector<CaseResult>& results);

// Over the whole class: per case how many programs passed and how each failure
// word counts, the programs that did not load, and how many programs got each score.
class ClassTally {
public:
    explicit ClassTally(const std::vector<SuiteCase>& cases) : cases_(cases), counts_(cases.size()) {}
    void add(const std::vector<CaseResult>& results);

    std::size_t programs() const { return programs_; }
    std::size_t unloaded() const { return unloaded_; }
    std::size_t passed(std::size_t index) const { return count(index, Outcome::Pass); }
    std::size_t count(std::size_t index, Outcome outcome) const {
        return counts_[index][static_cast<std::size_t>(outcome)];
    }
    // The same among the programs that loaded.
    std::size_t met(std::size_t index, Outcome outcome) const {
        return count(index, outcome) - (outcome == Outcome::Load ? unloaded_ : 0);
    }
    // Among the programs that loaded, the failure most met in this case (the
    // first word on a tie), or Pass when none of them failed.
    Outcome commonestFailure(std::size_t index) const;
    // Points scored, highest first, and how many programs scored them.
    const std::map<uint64_t, std::size_t, std::greater<>>& scores() const { return scores_; }

    static constexpr Outcome kFailures[] = {Outcome::Tape,   Outcome::State, Outcome::Head,  Outcome::At,
                                            Outcome::Halt,   Outcome::Stuck, Outcome::Loops, Outcome::Limit,
                                            Outcome::Memory, Outcome::Load};

private:
    static constexpr std::size_t kOutcomeCount = static_cast<std::size_t>(Outcome::Load) + 1;
    const std::vector<SuiteCase>& cases_;
    std::vector<std::array<std::size_t, kOutcomeCount>> counts_;
    std::map<uint64_t, std::size_t, std::greater<>> scores_;
    std::size_t programs_ = 0;
    std::size_t unloaded_ = 0;
};

}  // namespace turing::suite
