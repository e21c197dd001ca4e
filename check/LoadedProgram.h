#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Check.h"
#include "check/Finding.h"
#include "core/Machine.h"
#include "programfile/FileContents.h"
#include "programfile/LoadError.h"
#include "programfile/Loader.h"

namespace turing::check {

// A program file read and parsed once, for everything that runs or checks
// it: its bytes, the load's trace, the loaded rules or the load's failure,
// and its findings on demand. Never changed once made, so several threads
// may load and diagnose from one at a time.
class LoadedProgram {
public:
    // The bytes of a program file: loaded at once, with an empty tape, so
    // only the rules are held twice.
    explicit LoadedProgram(FileContents contents);
    // A program that could not be read: every load fails with `error`.
    explicit LoadedProgram(LoadError error);

    // Reads `path` as far as a load reads it (ReadProgramPart) unless that
    // is more than kMaxDiagnosedFile: a program that big is loaded straight
    // from its file each time, so no copy of a long tape is held. Neither it
    // nor a file read only in part has findings.
    static LoadedProgram Read(const std::string& path);

    // The bytes held: none for a program too large to hold or not read.
    std::string_view bytes() const { return contents_.view(); }
    // The rules as the load read them, for a program that loads; none otherwise.
    const Machine* rules() const { return loaded_ ? &machine_ : nullptr; }

    // Loads the program into `machine` as LoadProgram of the file would, with
    // `tape` in place of line 2 when given; throws the load's LoadError.
    void loadInto(Machine& machine, std::optional<std::string_view> tape) const;

    // Diagnose's findings, from the bytes and rules already read.
    std::vector<Finding> diagnose(std::optional<std::string_view> tape, std::optional<StuckAt> stuck) const;

private:
    LoadedProgram() = default;

    std::string path_;  // for a program too large to hold, read again at each load
    FileContents contents_;
    std::optional<LoadError> unread_;
    Machine machine_;
    LoadTrace trace_;
    bool loaded_ = false;
    bool cut_ = false;  // the file goes on past the bytes held
};

}  // namespace turing::check
