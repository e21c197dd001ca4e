#include "tests/runner/ClassFolder.h"

#include <filesystem>

namespace turing::testing {

namespace fs = std::filesystem;

ClassFolder::ClassFolder(std::string suite, std::string_view suiteText, const Files& files)
    : suiteName(std::move(suite)) {
    write(suiteName, suiteText);
    for (const auto& [name, text] : files) write(name, text);
}

std::string ClassFolder::write(const std::string& name, std::string_view text) {
    fs::create_directories(fs::path(path(name)).parent_path());
    return dir.write(name, text);
}

RunResult ClassFolder::run(std::vector<std::string> args, const std::string& from) const {
    const std::string folder = from.empty() ? dir.path() : path(from);
    args.insert(args.begin(), {"--suite", fs::path(path(suiteName)).lexically_relative(folder).string()});
    return RunTuring(args, folder);
}

}  // namespace turing::testing
