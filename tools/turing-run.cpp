// turing-run: the machine without its window, for batch runs, grading and tests.
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/FindingText.h"
#include "check/LoadedProgram.h"
#include "files/RunFiles.h"
#include "files/StandardOutput.h"
#include "form/ErrorBoxText.h"
#include "pictures/DiagramFile.h"
#include "pictures/PngWriter.h"
#include "pictures/SpaceTimePicture.h"
#include "run/ConfigurationsFile.h"
#include "run/ExitStatus.h"
#include "run/Import.h"
#include "run/JsonOutput.h"
#include "run/Judge.h"
#include "run/RuleStats.h"
#include "run/RunEnding.h"
#include "run/Session.h"
#include "run/Summary.h"
#include "run/Trace.h"
#include "suite/SuiteReport.h"
#include "text/ShownName.h"
#include "tools/CheckCommand.h"
#include "tools/RunnerOptions.h"
#include "tools/SuiteCommand.h"
#include "tools/VerdictText.h"

namespace {

using turing::run::kExitLoadFailed;
using turing::run::kExitMismatch;
using turing::run::kExitOk;
using turing::run::kExitUsage;

int Import(const std::string& notation) {
    try {
        // The import finishes before anything is printed, so a notation that fails leaves the
        // standard output empty.
        std::cout << turing::run::ImportProgram(notation);
        return kExitOk;
    } catch (const turing::run::ImportError& error) {
        std::cerr << "turing-run: cannot import '" << turing::text::ShownName(notation) << "': " << error.what()
                  << '\n';
        return kExitUsage;
    }
}

int RunSuite(const turing::tools::RunnerOptions& options) {
    using turing::tools::SuiteVerdict;
    // A bad suite falls through to the usage status, apart from the failed cases that give a
    // mismatch.
    switch (turing::tools::RunSuiteCommand(options, std::cout, std::cerr)) {
    case SuiteVerdict::AllPassed: return kExitOk;
    case SuiteVerdict::SomeFailed: return kExitMismatch;
    case SuiteVerdict::BadSuite: break;
    }
    return kExitUsage;
}

// The files a run writes once it has run; an exit status after telling why
// one was not written: 2 for a file, 1 when the diagram's drawing crashed.
int WriteRunFiles(const turing::tools::RunnerOptions& options, const turing::run::Session& session,
                  const turing::pictures::SpaceTimeRecorder& picture, const turing::run::RuleStats& stats) {
    using namespace turing;
    // One message serves both files: once the picture fails, the diagram is not tried, and the
    // first problem is the one told.
    std::string error;
    if (!options.pngFile.empty())
        error = pictures::WritePng(pictures::DrawSpaceTime(picture, session.ticks()), options.pngFile);
    if (error.empty() && !options.diagramFile.empty()) {
        pictures::DiagramFormat format = pictures::DiagramFormat::Dot;
        pictures::DiagramFormatOf(options.diagramFile, format);
        // A failed drawing arrives as an exception and ends with status 1, while other problems
        // come back as text and end with 2.
        try {
            error = pictures::WriteDiagram(pictures::DiagramDot(session.machine().Rules, session.machine().RuleCount,
                                                                options.stats ? &stats.counts() : nullptr),
                                           format, options.diagramFile, [](const std::string& line) {
                                               std::cerr << "turing-run: " << line << '\n';
                                           });
        } catch (const pictures::DiagramDrawingFailed& failed) {
            std::cerr << "turing-run: " << failed.what() << "; '" << text::ShownName(options.diagramFile)
                      << "' not written\n";
            return kExitLoadFailed;
        }
    }
    if (!error.empty()) std::cerr << "turing-run: " << error << '\n';
    return error.empty() ? kExitOk : kExitUsage;
}

// The exit status of a checked run.
int VerdictStatus(const turing::run::Verdict& verdict) {
    if (verdict.ending != turing::run::Ending::AsRequired) return turing::run::NameOfEnding(verdict.ending).exitStatus;
    return verdict.mismatches.empty() ? kExitOk : kExitMismatch;
}

// The --check findings that bear on a run that failed or got stuck.
std::vector<turing::check::Finding> Diagnosis(const turing::check::LoadedProgram& program,
                                              const std::optional<std::string>& tape, const turing::Machine& m) {
    using namespace turing;
    std::optional<check::StuckAt> stuck;
    if (m.Stuck()) stuck = check::StuckAt{m.CurState, m.HeadCell()};
    return program.diagnose(tape, stuck);
}

// A failed load as the window's error box shows it, then its located line.
void TellLoadError(const std::string& file, const turing::check::FailedLoad& failure) {
    using namespace turing;
    std::cerr << form::ErrorBoxText(failure.message) << '\n'
              << check::FindingLine(text::ShownName(file), failure.finding) << '\n';
}

int Run(const turing::tools::RunnerOptions& options) {
    using namespace turing;

    run::Session session(TellLoadError);
    session.seekLoops(options.seekLoops);
    std::unique_ptr<run::TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = std::make_unique<run::TraceWriter>(options.traceFile, session);
        session.addObserver(trace.get());
    }
    std::unique_ptr<run::ConfigurationsWriter> configurations;
    if (!options.configurationsFile.empty()) {
        configurations = std::make_unique<run::ConfigurationsWriter>(
            options.configurationsFile, options.configurationsFormat, options.configurationSteps, session);
        session.addObserver(configurations.get());
    }
    run::RuleStats stats;
    if (options.stats) session.addObserver(&stats);
    pictures::SpaceTimeRecorder picture;
    if (!options.pngFile.empty()) session.addRecorder(&picture);

    const auto started = std::chrono::steady_clock::now();
    // Read and parsed once for the run and the findings beside it.
    const check::LoadedProgram program = check::LoadedProgram::Read(options.program);
    session.startUp(program, options.tape, options.program);
    // A program that does not load may be a file named where an output
    // belongs: nothing is written over anything then.
    const bool loaded = session.loadErrors().empty();
    // What --check would show beside the error, right after it.
    if (!loaded) {
        std::vector<check::Finding> beside = program.diagnose(options.tape, std::nullopt);
        const std::size_t more = check::KeepFirstFindings(beside);
        for (const check::Finding& finding : beside)
            std::cerr << check::FindingLine(text::ShownName(options.program), finding) << '\n';
        if (more != 0) std::cerr << check::MoreFindingsText(more) << '\n';
    }
    if (trace && loaded) trace->start();
    if (configurations && loaded) configurations->start();
    if (options.events.empty()) {
        // A stuck machine only counts steps from then on; --json shows the whole run.
        session.runUntilIdle(options.maxTicks, !options.json);
    } else {
        for (const run::Event& event : options.events) session.perform(event);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    // Judged before the summary, which names the findings that bear on a failure.
    const bool graded = loaded && !session.outOfMemory() && options.expect.any();
    const run::Expectations& expect = options.expect;
    const run::Verdict verdict = graded ? run::Judge(session, expect, !options.events.empty()) : run::Verdict{};
    if (options.json) {
        run::WriteJson(std::cout, session, !options.events.empty());
    } else {
        run::SummaryInfo info{options.program, !options.events.empty(), options.maxTicks, elapsed.count(), {}};
        if (loaded && !session.outOfMemory() &&
            (!verdict.passed() || (options.events.empty() && !run::Halted(session)))) {
            info.diagnosis = Diagnosis(program, options.tape, session.machine());
            info.moreFindings = check::KeepFirstFindings(info.diagnosis);
        }
        run::WriteSummary(std::cout, session, info);
    }
    if (options.stats) stats.write(options.json ? std::cerr : std::cout, session.machine());
    files::FlushStandardOutput();
    if (session.outOfMemory()) std::cerr << "turing-run: " << run::OutOfMemoryText(session) << '\n';

    int status = loaded && !session.outOfMemory() ? kExitOk : kExitLoadFailed;
    if (!loaded) {
        for (const std::string* file :
             {&options.traceFile, &options.configurationsFile, &options.pngFile, &options.diagramFile})
            if (!file->empty())
                std::cerr << "turing-run: '" << text::ShownName(*file) << "' not written: the program did not load\n";
        return status;
    }
    if (trace) trace->finish();
    if (configurations) configurations->finish();
    if (const int filesStatus = WriteRunFiles(options, session, picture, stats); filesStatus != kExitOk)
        return filesStatus;
    if (!session.loadErrors().empty()) status = kExitLoadFailed;
    if (status == kExitOk && graded) {
        for (const std::string& line : tools::VerdictLines(session, expect, verdict, options.maxTicks))
            std::cerr << "turing-run: " << line << '\n';
        status = VerdictStatus(verdict);
    }
    return status;
}

// The files the run reads, and a problem with the files it would write:
// nothing runs when an output would replace an input or another output.
std::string OutputProblem(const turing::tools::RunnerOptions& options) {
    using namespace turing;
    std::vector<files::NamedOutput> outputs;
    if (options.suite) {
        files::NoteInput(*options.suite);
        if (!options.reportDir.empty())
            if (std::string problem = suite::ReportFolderProblem(options.reportDir, options.programs); !problem.empty())
                return problem;
    } else {
        files::NoteInput(options.program);
        for (const run::Event& event : options.events)
            if (event.kind == run::Event::Kind::Load) files::NoteInput(event.file);
        for (const files::NamedOutput& output :
             {files::NamedOutput{"--trace", options.traceFile},
              files::NamedOutput{"--configurations", options.configurationsFile},
              files::NamedOutput{"--png", options.pngFile}, files::NamedOutput{"--diagram", options.diagramFile}})
            if (!output.path.empty()) outputs.push_back(output);
    }
    const std::string problem = files::OutputsProblem(outputs);
    return problem.empty() ? files::StandardOutputProblem() : problem;
}

int Perform(const turing::tools::RunnerOptions& options) {
    using namespace turing;
    if (options.help) {
        std::cout << tools::UsageText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "turing-run " TURING_VERSION "\n";
        return kExitOk;
    }
    if (options.importNotation) return Import(*options.importNotation);
    if (options.check) return tools::RunCheckCommand(options.programs, std::cout, std::cerr);
    if (const std::string problem = OutputProblem(options); !problem.empty()) {
        std::cerr << "turing-run: " << problem << "; nothing was run\n";
        return kExitUsage;
    }
    try {
        return options.suite ? RunSuite(options) : Run(options);
    } catch (const std::runtime_error& error) {  // an output or temporary file that cannot be written
        std::cerr << "turing-run: " << error.what() << '\n';
        return kExitUsage;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace turing;

    // A closed pipe is a failed write, told and ended with status 2 like a full disk.
    std::signal(SIGPIPE, SIG_IGN);
    // Set up before anything is printed, including help and imported programs.
    files::UseStandardOutputBuffer();
    tools::RunnerOptions options;
    try {
        // The first argument is the command's own name and is skipped.
        options = tools::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const tools::UsageError& error) {
        std::cerr << "turing-run: " << error.what() << "\nTry 'turing-run --help'.\n";
        return kExitUsage;
    }
    const int status = Perform(options);
    // Asked after the work is done, so it covers what any command printed. Lost output overrides
    // the status: a run that would have ended with 0 or 3 ends with 2.
    const std::string lost = files::StandardOutputError();
    if (!lost.empty()) {
        std::cerr << "turing-run: cannot write the standard output: " << lost << '\n';
        return kExitUsage;
    }
    return status;
}
