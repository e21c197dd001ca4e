#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/LoadDiagnostic.h"
#include "check/ProgramList.h"
#include "programfile/Loader.h"

namespace turing::check {

// Loads the file as the window would, without running it: the load's
// error, or the warnings for a file that loads but very likely not as its
// author meant, in file order. A file over 1 MiB is read as far as the
// load reads and 64 KiB beyond (ReadProgramPart), and those bytes checked.
std::vector<Finding> CheckFile(const std::string& file);

// The same for the bytes of a program file held in memory, as an editor
// holds the text being typed.
std::vector<Finding> CheckText(std::string_view text);
// The same, also giving the load's trace (an empty one to fill): where the
// text's parts, each rule among them, were read.
std::vector<Finding> CheckText(std::string_view text, LoadTrace& trace);

// Where a machine got stuck: its next step would apply no rule.
struct StuckAt {
    int32_t state = 0;
    char symbol = 0;
};

// Files larger than this are not diagnosed after a failed run: the check
// would load them once more for each failure.
inline constexpr std::size_t kMaxDiagnosedFile = 1 << 20;

// What a run of `file` that failed or got stuck shows beside its failure:
// first, for a machine `stuck` reading a letter, its state's rule for the
// letter's look-alike; then the warnings CheckText gives, `tape` taken in
// place of line 2 when given (for a file that does not load, those it gives
// beside the error).
std::vector<Finding> Diagnose(std::string_view file, std::optional<std::string_view> tape,
                              std::optional<StuckAt> stuck);

// Diagnose for a file that loaded into `machine`, its rules read as `trace`
// tells; with `tape`, the load may have read any tape in place of line 2.
std::vector<Finding> DiagnoseLoaded(std::string_view file, const Machine& machine, const LoadTrace& trace,
                                    std::optional<std::string_view> tape, std::optional<StuckAt> stuck);

// The findings for one program of a listing: CheckFile's, or an error at
// 0:0 for an entry that cannot be graded or a file too large for the memory
// there is.
std::vector<Finding> CheckProgram(const ProgramEntry& program);

}  // namespace turing::check
