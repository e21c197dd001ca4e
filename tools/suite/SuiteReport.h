#pragma once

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

// The cases and programs must outlive the report.
std::unique_ptr<SuiteReport> MakeSuiteReport(SuiteFormat format, std::ostream& out, const std::string& suite,
                                             const std::vector<SuiteCase>& cases,
                                             const std::vector<std::string>& programs);

std::unique_ptr<SuiteReport> MakeTextReport(std::ostream& out, const std::vector<SuiteCase>& cases,
                                            const std::vector<std::string>& programs);
std::unique_ptr<SuiteReport> MakeCsvReport(std::ostream& out, const std::vector<SuiteCase>& cases);
std::unique_ptr<SuiteReport> MakeJsonReport(std::ostream& out, const std::string& suite,
                                            const std::vector<SuiteCase>& cases);

std::size_t PassedCount(const std::vector<CaseResult>& results);

}  // namespace turing::runner
