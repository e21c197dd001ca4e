// turing-run: the machine without its window, for batch runs, grading and tests.
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Check.h"
#include "Diagram.h"
#include "Grading.h"
#include "Import.h"
#include "JsonOutput.h"
#include "RuleStats.h"
#include "RunnerOptions.h"
#include "Session.h"
#include "SpaceTime.h"
#include "SuiteCommand.h"
#include "Summary.h"
#include "Trace.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitLoadFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitMismatch = 3;
constexpr int kExitNoHalt = 4;
constexpr int kExitStuck = 5;

int Import(const std::string& notation) {
    try {
        std::cout << turing::runner::ImportProgram(notation);
        return kExitOk;
    } catch (const turing::runner::ImportError& error) {
        std::cerr << "turing-run: cannot import '" << notation << "': " << error.what() << '\n';
        return kExitUsage;
    }
}

int RunSuite(const turing::runner::RunnerOptions& options) {
    using turing::runner::SuiteVerdict;
    switch (turing::runner::RunSuiteCommand(options, std::cout, std::cerr)) {
    case SuiteVerdict::AllPassed: return kExitOk;
    case SuiteVerdict::SomeFailed: return kExitMismatch;
    case SuiteVerdict::BadSuite: break;
    }
    return kExitUsage;
}

int Run(const turing::runner::RunnerOptions& options) {
    using namespace turing::runner;

    Session session;
    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<TraceWriter>(options.traceFile);
        session.addObserver(trace.get());
    }
    RuleStats stats;
    if (options.stats) session.addObserver(&stats);
    SpaceTimeRecorder picture;
    if (!options.pngFile.empty()) session.addRecorder(&picture);

    const auto started = std::chrono::steady_clock::now();
    session.startUp(options.program, options.tape);
    if (options.events.empty()) {
        // A stuck machine only counts steps from then on; --json shows the whole run.
        session.runUntilIdle(options.maxTicks, !options.json);
    } else {
        for (const Event& event : options.events) session.perform(event);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    if (options.json) {
        WriteJson(std::cout, session);
    } else {
        WriteSummary(std::cout, session,
                     SummaryInfo{options.program, !options.events.empty(), options.maxTicks, elapsed.count()});
    }
    if (options.stats) stats.write(options.json ? std::cerr : std::cout, session.machine());
    std::cout.flush();

    int status = session.errors().empty() ? kExitOk : kExitLoadFailed;
    if (!options.pngFile.empty()) {
        const std::string error = WritePng(DrawSpaceTime(picture, session.ticks()), options.pngFile);
        if (!error.empty()) {
            std::cerr << "turing-run: " << error << '\n';
            if (status == kExitOk) return kExitUsage;
        }
    }
    if (!options.diagramFile.empty()) {
        DiagramFormat format = DiagramFormat::Dot;
        DiagramFormatOf(options.diagramFile, format);
        const std::string error = WriteDiagram(
            DiagramDot(session.machine().Rules, session.machine().RuleCount, options.stats ? &stats.counts() : nullptr),
            format, options.diagramFile);
        if (!error.empty()) {
            std::cerr << "turing-run: " << error << '\n';
            if (status == kExitOk) return kExitUsage;
        }
    }
    if (status == kExitOk && options.grading.any()) {
        const Grade grade =
            GradeRun(session, options.grading, !options.events.empty(), options.maxTicks, std::cerr);
        if (grade == Grade::NoHalt) status = kExitNoHalt;
        if (grade == Grade::Mismatch) status = kExitMismatch;
        if (grade == Grade::Stuck) status = kExitStuck;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace turing::runner;

    RunnerOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "turing-run: " << error.what() << "\nTry 'turing-run --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        std::cout << kUsageText;
        return kExitOk;
    }
    if (options.importNotation) return Import(*options.importNotation);
    if (options.check) return CheckPrograms(options.programs, std::cout, std::cerr);
    try {
        return options.suite ? RunSuite(options) : Run(options);
    } catch (const std::runtime_error& error) {  // an output or temporary file that cannot be written
        std::cerr << "turing-run: " << error.what() << '\n';
        return kExitUsage;
    }
}
