#include "check/Check.h"

#include <new>
#include <optional>

#include "check/FileCheck.h"
#include "check/LoadDiagnostic.h"
#include "programfile/FileContents.h"
#include "programfile/Loader.h"

namespace turing::check {

namespace {

// The warnings beside a load's error. Only past line 2 is there a tape and
// a trace to speak of.
std::vector<Finding> BesideError(std::string_view file, const Machine& machine, const LoadTrace& trace,
                                 std::optional<std::string_view> tape, const LoadLocation& where) {
    if (where.item == LoadItem::File || where.item == LoadItem::Tape || where.line == 0) return {};
    return FileCheck(file, machine, trace, tape).BesideError(where);
}

}  // namespace

std::vector<Finding> CheckText(std::string_view text) {
    LoadTrace trace;
    return CheckText(text, trace);
}

std::vector<Finding> CheckText(std::string_view text, LoadTrace& trace) {
    Machine machine;
    try {
        LoadProgramTextTraced(machine, ProgramText(text), trace);
    } catch (const LoadError& error) {
        std::vector<Finding> findings{LoadFinding(error)};
        for (Finding& finding : BesideError(text, machine, trace, std::nullopt, error.location()))
            findings.push_back(std::move(finding));
        return findings;
    }
    return FileCheck(text, machine, trace).Findings();
}

std::vector<Finding> Diagnose(std::string_view file, std::optional<std::string_view> tape,
                              std::optional<StuckAt> stuck) {
    if (file.size() > kMaxDiagnosedFile) return {};
    Machine machine;
    LoadTrace trace;
    try {
        LoadProgramTextTraced(machine, tape ? ProgramText(file, *tape) : ProgramText(file), trace);
    } catch (const LoadError& error) {
        return BesideError(file, machine, trace, tape, error.location());
    }
    return DiagnoseLoaded(file, machine, trace, tape, stuck);
}

std::vector<Finding> DiagnoseLoaded(std::string_view file, const Machine& machine, const LoadTrace& trace,
                                    std::optional<std::string_view> tape, std::optional<StuckAt> stuck) {
    FileCheck check(file, machine, trace, tape);
    const std::optional<Finding> note = stuck ? check.StuckLookAlike(*stuck) : std::nullopt;
    std::vector<Finding> findings;
    if (note) findings.push_back(*note);
    for (Finding& finding : check.Findings()) {
        // The look-alike at the stuck note's place says the same.
        if (note && finding.line == note->line && finding.column == note->column) continue;
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<Finding> CheckFile(const std::string& file) {
    // Read once: the findings speak of exactly the bytes that loaded.
    ProgramPart part;
    try {
        part = ReadProgramPart(file);
    } catch (const LoadError& error) {
        return {LoadFinding(error)};
    }
    return CheckText(part.contents.view());
}

std::vector<Finding> CheckProgram(const ProgramEntry& program) {
    if (!program.problem.empty())
        return {Finding{0, 0, Severity::Error, LoadCode(LoadFailure::NotGradable), {program.problem}}};
    // A file too large for the memory there is ends its own check only.
    try {
        return CheckFile(program.path);
    } catch (const std::bad_alloc&) {
        const std::string message = "out of memory while checking the file";
        return {Finding{0, 0, Severity::Error, LoadCode(LoadFailure::OutOfMemory), {message}}};
    }
}

}  // namespace turing::check
