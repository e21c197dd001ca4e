#include "tests/runner/RunnerProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace turing::testing {

namespace {

// A single quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

}  // namespace

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

RunResult RunTuring(const std::vector<std::string>& args, const std::string& workDir) {
    const TempFolder dir;
    const std::string outPath = dir.path() + "/stdout";
    const std::string errPath = dir.path() + "/stderr";
    std::string command;
    auto add = [&command](std::string_view text, const std::string& word) {
        command += text;
        command += ShellQuote(word);
    };
    if (!workDir.empty()) {
        add("cd ", workDir);
        // A failed cd ends the chain, so the runner never starts in the wrong folder.
        command += " && ";
    }
    add("", TURING_RUN_PATH);
    for (const std::string& arg : args) add(" ", arg);
    add(" </dev/null >", outPath);
    add(" 2>", errPath);

    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

std::string Fixture(const std::string& name) { return std::string(RUNNER_FIXTURES) + "/" + name; }
std::string Example(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }

nlohmann::json MachineJson(const std::string& out) { return nlohmann::json::parse(out); }

std::string TapeStretch(const nlohmann::json& machine) {
    std::string tape = machine.at("Tape");
    const std::size_t first = tape.find_first_not_of('^');
    if (first == std::string::npos) return "";
    return tape.substr(first, tape.find_last_not_of('^') + 1 - first);
}

}  // namespace turing::testing
