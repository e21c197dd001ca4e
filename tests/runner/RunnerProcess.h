#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/programfile/TempFiles.h"

namespace turing::testing {

// What one run of turing-run left behind.
struct RunResult {
    int status = -1;
    int signal = 0;  // the signal that ended it, when one did (RunInChild only)
    std::string out;
    std::string err;
};

// Runs the built turing-run with these arguments, in the given folder.
RunResult RunTuring(const std::vector<std::string>& args, const std::string& workDir = "");

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

std::string Fixture(const std::string& name);
std::string Example(const std::string& name);

// turing-run's --json output, parsed; text that is no JSON throws, which
// fails the test that reads it.
nlohmann::json MachineJson(const std::string& out);
// The "Tape" field without the blanks at both ends.
std::string TapeStretch(const nlohmann::json& machine);

std::string ReadFile(const std::string& path);

// The text's lines, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace turing::testing
