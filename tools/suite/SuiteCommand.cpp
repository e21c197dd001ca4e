/*
 * Runs a whole suite from parsed options to a verdict: it reads the cases, expands the program
 * list, creates the report, then lets RunSuite grade the programs and pass each result set to the
 * report. Failures in the preparation are printed to errors and end the command as BadSuite before
 * any case runs.
 */
#include "SuiteCommand.h"

#include <thread>

#include "SuitePrograms.h"
#include "SuiteReport.h"
#include "SuiteRunner.h"

namespace turing::runner {

SuiteVerdict RunSuiteCommand(const RunnerOptions& options, std::ostream& out, std::ostream& errors) {
    std::vector<SuiteCase> cases;
    std::vector<std::string> programs;
    try {
        cases = ReadSuite(*options.suite);
        programs = ExpandPrograms(options.programs, errors);
    } catch (const SuiteError& error) {
        errors << "turing-run: " << *options.suite;
        if (error.line() > 0) errors << ':' << error.line();
        errors << ": " << error.what() << '\n';
        return SuiteVerdict::BadSuite;
    } catch (const UsageError& error) {
        errors << "turing-run: " << error.what() << '\n';
        return SuiteVerdict::BadSuite;
    }

    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // worker.
    const unsigned workers = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const uint64_t maxTicks = options.maxTicksGiven ? options.maxTicks : kGradingMaxTicks;
    std::unique_ptr<SuiteReport> report;
    try {
        report = MakeSuiteReport(options, out, cases, programs);
    } catch (const std::runtime_error& error) {
        errors << "turing-run: " << error.what() << '\n';
        return SuiteVerdict::BadSuite;
    }
    bool allPassed = true;
    // The callback holds references to allPassed and report, and a single failed case in any
    // program settles the verdict as SomeFailed.
    RunSuite(cases, programs, maxTicks, workers, [&](const std::string& program, const std::vector<CaseResult>& results) {
        if (PassedCount(results) != results.size()) allPassed = false;
        report->program(program, results);
    });
    report->finish();
    return allPassed ? SuiteVerdict::AllPassed : SuiteVerdict::SomeFailed;
}

}  // namespace turing::runner
