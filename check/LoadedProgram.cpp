#include "check/LoadedProgram.h"
#include "core/MemorySize.h"

#include <filesystem>
#include <system_error>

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
    // A file this large is loaded from disk in its turn, and the streaming
    // load reads only as far as the rules: reading a part of it here first
    // would cost a second read of its tape and loads of every part.
    std::error_code error;
    if (std::filesystem::file_size(path, error) > kMaxDiagnosedFile && !error) {
        LoadedProgram large;
        large.path_ = path;
        return large;
    }
    try {
        ProgramPart part = ReadProgramPart(path);
        if (part.contents.view().size() > kMaxDiagnosedFile) {
            LoadedProgram large;
            large.path_ = path;
            return large;
        }
        LoadedProgram program(std::move(part.contents));
        program.cut_ = !part.whole;
        return program;
    } catch (const LoadError& failure) {
        return LoadedProgram(failure);
    }
}

void LoadedProgram::loadInto(Machine& machine, std::optional<std::string_view> tape) const {
    if (unread_) throw *unread_;
    if (!path_.empty()) {
        if (!tape) return LoadProgram(machine, path_);
        const ProgramPart part = ReadProgramPart(path_);
        return LoadProgramText(machine, ProgramText(part.contents.view(), *tape));
    }
    const std::string_view bytes = contents_.view();
    const std::string_view own =
        bytes.substr(MemorySize(trace_.tapeBegin), MemorySize(trace_.tapeEnd - trace_.tapeBegin));
    if (loaded_ && IsWholeTapeLine(tape.value_or(own)))
        return LoadAgain(machine, machine_, trace_.stateCount, tape.value_or(own));
    LoadProgramText(machine, tape ? ProgramText(bytes, *tape) : ProgramText(bytes));
}

std::vector<Finding> LoadedProgram::diagnose(std::optional<std::string_view> tape, std::optional<StuckAt> stuck) const {
    if (unread_ || !path_.empty() || cut_) return {};
    if (!loaded_) return Diagnose(contents_.view(), tape, stuck);
    return DiagnoseLoaded(contents_.view(), machine_, trace_, tape, stuck);
}

}  // namespace turing::check
