#include "RunnerProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace turing::testing {

namespace {

std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "turing-run-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

RunResult RunTuring(const std::vector<std::string>& args, const std::string& workDir) {
    const std::string dir = TempDir();
    const std::string outPath = dir + "/stdout";
    const std::string errPath = dir + "/stderr";
    std::string command;
    auto add = [&command](std::string_view text, const std::string& word) {
        command += text;
        command += ShellQuote(word);
    };
    if (!workDir.empty()) {
        add("cd ", workDir);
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
    std::filesystem::remove_all(dir);
    return result;
}

std::string Fixture(const std::string& name) { return std::string(RUNNER_FIXTURES) + "/" + name; }
std::string Example(const std::string& name) { return std::string(EXAMPLES_DIR) + "/" + name; }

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

}  // namespace turing::testing
