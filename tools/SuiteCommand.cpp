#include "tools/SuiteCommand.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "check/CanonicalForm.h"
#include "check/CopySearch.h"
#include "files/RunFiles.h"
#include "suite/SuiteLint.h"
#include "suite/SuiteReport.h"
#include "suite/SuiteRunner.h"
#include "text/ShownName.h"
#include "tools/ProgramListing.h"

namespace turing::tools {

using namespace suite;

namespace {

// The bytes of the programs read for the lint that stay read for their cases.
constexpr std::size_t kKeptProgramBytes = std::size_t{16} << 20;

}  // namespace

SuiteVerdict RunSuiteCommand(const RunnerOptions& options, std::ostream& out, std::ostream& errors) {
    std::vector<SuiteCase> cases;
    std::vector<check::ProgramEntry> programs;
    std::vector<check::SkippedEntry> skipped;
    std::deque<ProgramSource> sources;
    std::vector<std::optional<check::CanonicalForm>> forms;  // per program, none for one that did not load
    std::vector<check::CanonicalForm> references;
    try {
        std::vector<SuiteWarning> warnings;
        cases = ReadSuite(*options.suite, &warnings);
        check::ProgramList listed = check::ListPrograms(options.programs);
        // Every report but the gradebook, which holds students only, lists what was skipped itself.
        const bool reportTellsSkipped = options.suiteFormat != SuiteFormat::Gradebook;
        if (!TellListing(listed, reportTellsSkipped ? nullptr : &errors, errors)) return SuiteVerdict::BadSuite;
        programs = std::move(listed.programs);
        skipped = std::move(listed.skipped);
        // Read and parsed here for the lint, and kept for the cases while
        // they take little memory; the rest are read again in their turn.
        ProgramsAlphabet alphabet;
        std::set<std::string> named;
        std::size_t kept = 0;
        for (const check::ProgramEntry& program : programs) {
            ProgramSource& source = sources.emplace_back(program);
            const check::LoadedProgram& loaded = source.program();
            alphabet.add(loaded);
            // A file named twice is one student's, no copy.
            const bool again = !named.insert(program.path).second;
            std::optional<check::CanonicalForm>& form = forms.emplace_back();
            if (loaded.rules() && !again) form = check::CanonicalFormOf(*loaded.rules());
            // Not compared, so not held: the forms of a class of huge programs would fill the memory.
            if (form && form->steps.size() > check::kMostCopySteps) form = check::CanonicalForm{};
            kept += loaded.bytes().size();
            if (kept > kKeptProgramBytes) source.release();
        }
        for (const SuiteWarning& warning : LintAgainstPrograms(cases, alphabet)) warnings.push_back(warning);
        for (const std::string& file : options.references) {
            const check::LoadedProgram reference = check::LoadedProgram::Read(file);
            if (!reference.rules()) {
                errors << "turing-run: --reference " << text::ShownName(file)
                       << " does not load as a program (turing-run --check says why)\n";
                return SuiteVerdict::BadSuite;
            }
            references.push_back(check::CanonicalFormOf(*reference.rules()));
        }
        for (const SuiteWarning& warning : warnings) errors << SuiteWarningLine(*options.suite, warning) << '\n';
    } catch (const SuiteError& error) {
        errors << "turing-run: " << SuiteErrorLine(*options.suite, error) << '\n';
        return SuiteVerdict::BadSuite;
    }

    for (const check::ProgramEntry& program : programs) files::NoteInput(program.path);
    if (const std::string problem = files::StandardOutputProblem(); !problem.empty()) {
        errors << "turing-run: " << problem << '\n';
        return SuiteVerdict::BadSuite;
    }

    const unsigned workers = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const uint64_t maxTicks = options.maxTicksGiven ? options.maxTicks : run::kGradingMaxTicks;
    // Started before the report begins, so a suite that cannot run prints nothing.
    std::optional<SuiteRun> run;
    try {
        run.emplace(cases, sources, maxTicks, workers);
    } catch (const std::system_error& error) {
        errors << "turing-run: cannot start a worker thread for the suite: " << error.code().message() << '\n';
        return SuiteVerdict::BadSuite;
    }
    if (run->workers() < std::min<std::size_t>(workers, cases.size() * programs.size()))
        errors << "turing-run: only " << run->workers() << " of " << workers
               << " worker threads could start; the suite runs on those\n";
    // While the workers grade; the reports need it from their first row on.
    std::vector<check::CopyGroup> copies = check::FindCopies(forms, references);
    forms.clear();
    std::unique_ptr<SuiteReport> report;
    try {
        report = MakeSuiteReport(
            {options.suiteFormat, *options.suite, options.reportDir, options.programs, skipped, std::move(copies)}, out,
            cases, programs);
    } catch (const std::runtime_error& error) {
        errors << "turing-run: " << error.what() << '\n';
        return SuiteVerdict::BadSuite;
    }
    bool allPassed = true;
    run->handOn([&](const std::string& program, const std::vector<CaseResult>& results) {
        if (!PassedEveryCase(cases, results)) allPassed = false;
        report->program(program, results);
    });
    report->finish();
    return allPassed ? SuiteVerdict::AllPassed : SuiteVerdict::SomeFailed;
}

}  // namespace turing::tools
