#include "ProgramFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace turing::runner {

namespace fs = std::filesystem;

std::vector<ProgramEntry> ListPrograms(const std::vector<std::string>& args) {
    std::vector<ProgramEntry> programs;
    for (const std::string& arg : args) {
        std::error_code error;
        if (!fs::is_directory(arg, error)) {
            programs.push_back({arg, {}});
            continue;
        }
        std::vector<std::string> names;
        for (fs::directory_iterator it(arg, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".mt") names.push_back(it->path().filename().string());
        if (error) {
            programs.push_back({arg, error.message()});
            continue;
        }
        if (names.empty()) throw EmptyFolder("the folder '" + arg + "' holds no *.mt file");
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) programs.push_back({(fs::path(arg) / name).string(), {}});
    }
    return programs;
}

std::string UnlistedFolderError(const std::string& reason) { return "Folder cannot be listed: " + reason; }

}  // namespace turing::runner
