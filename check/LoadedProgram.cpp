#include "check/LoadedProgram.h"
#include "core/MemorySize.h"

#include <filesystem>

namespace turing::check {

LoadedProgram::LoadedProgram(FileContents contents) : contents_(std::move(contents)) {
    try {
        LoadProgramTextTraced(machine_, ProgramText(contents_.view(), ""), trace_);
        loaded_ = true;
    } catch (const LoadError&) {
        // Each load tells its own failure: it may depend on the tape.
    }
}

LoadedProgram::LoadedProgram(LoadError error) : unread_(std::move(error)) {}

LoadedProgram LoadedProgram::Read(const std::string& path) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) > kMaxDiagnosedFile && !error) {
        LoadedProgram large;
        large.path_ = path;
        return large;
    }
    try {
        return LoadedProgram(ReadProgramFile(path));
    } catch (const LoadError& failure) {
        return LoadedProgram(failure);
    }
}

void LoadedProgram::loadInto(Machine& machine, std::optional<std::string_view> tape) const {
    if (unread_) throw *unread_;
    if (!path_.empty()) {
        if (!tape) return LoadProgram(machine, path_);
        const FileContents contents = ReadProgramFile(path_);
        return LoadProgramText(machine, ProgramText(contents.view(), *tape));
    }
    const std::string_view bytes = contents_.view();
    const std::string_view own =
        bytes.substr(MemorySize(trace_.tapeBegin), MemorySize(trace_.tapeEnd - trace_.tapeBegin));
    if (loaded_ && IsWholeTapeLine(tape.value_or(own)))
        return LoadAgain(machine, machine_, trace_.stateCount, tape.value_or(own));
    LoadProgramText(machine, tape ? ProgramText(bytes, *tape) : ProgramText(bytes));
}

std::vector<Finding> LoadedProgram::diagnose(std::optional<std::string_view> tape, std::optional<StuckAt> stuck) const {
    if (unread_ || !path_.empty()) return {};
    if (!loaded_) return Diagnose(contents_.view(), tape, stuck);
    return DiagnoseLoaded(contents_.view(), machine_, trace_, tape, stuck);
}

}  // namespace turing::check
