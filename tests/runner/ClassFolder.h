#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/programfile/TempFiles.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {

// A teacher's folder, as the suite tests grade one: a suite file and the
// programs beside it, in a temporary folder.
struct ClassFolder {
    using Files = std::vector<std::pair<std::string, std::string_view>>;

    TempFolder dir;
    std::string suiteName;  // the suite file's name in `dir`

    // The suite holding `suiteText`, and each of `files` by its name under
    // `dir`, its folders made as needed.
    ClassFolder(std::string suite, std::string_view suiteText, const Files& files = {});

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // Writes a file under `dir`, its folders made as needed; returns its path.
    std::string write(const std::string& name, std::string_view text);
    // turing-run --suite SUITE ARGS, run in the folder `from` under `dir`
    // (`dir` itself when empty), the suite named from there.
    RunResult run(std::vector<std::string> args, const std::string& from = "") const;
};

}  // namespace turing::testing
