/*
 * Runs the runner as a child through the shell and hands back its exit status and both output
 * streams. RunTuring quotes each word, sends the streams to files in a temporary folder and reads
 * them back. The other helpers read files, folders and the runner's indented JSON for the tests.
 */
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

// Matches only a key indented by exactly two spaces, a top-level one; the value stays raw, quotes
// included, without its trailing comma.
std::string Field(const std::string& json, const std::string& key) {
    const std::string start = "\n  \"" + key + "\": ";
    const auto at = json.find(start);
    if (at == std::string::npos) return "<missing>";
    const auto begin = at + start.size();
    auto end = json.find('\n', begin);
    if (end == std::string::npos) return "<missing>";
    if (json[end - 1] == ',') --end;
    return json.substr(begin, end - begin);
}

std::string TapeStretch(const std::string& json) {
    std::string tape = Field(json, "Tape");
    tape.erase(0, tape.find_first_not_of("\"^"));
    // On an all-blank tape the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    tape.erase(tape.find_last_not_of("\"^") + 1);
    return tape;
}

}  // namespace turing::testing
