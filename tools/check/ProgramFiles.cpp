/*
 * Turns the command line's words into a flat list of programs to load. ListPrograms passes a word
 * that is no directory through untouched, so a missing file fails later when it is loaded, and
 * replaces a folder by its matching entries in sorted order. IsProgramFileName decides which
 * entries match; the others are told on the stream `skipped`.
 */
#include "ProgramFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "ShownName.h"

namespace turing::runner {

namespace fs = std::filesystem;

bool IsProgramFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view end) {
        // The name must be longer than the ending, so a file called just ".mt" is no program. Only
        // the name's letters are lowered: "A.MT" matches, and `end` must be given in lower case.
        return name.size() > end.size() &&
               std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".mt") || endsWith(".mt.txt");
}

std::vector<ProgramEntry> ListPrograms(const std::vector<std::string>& args, std::ostream& skipped) {
    std::vector<ProgramEntry> programs;
    // Shared by all arguments, so a folder named twice tells its skipped files once.
    std::set<std::string> toldSkipped;
    for (const std::string& arg : args) {
        std::error_code error;
        if (!fs::is_directory(arg, error)) {
            programs.push_back({arg, {}});
            continue;
        }
        std::vector<std::string> names;
        for (fs::directory_iterator it(arg, error), end; !error && it != end; it.increment(error))
            if (IsProgramFileName(it->path().filename().string())) {
                names.push_back(it->path().filename().string());
            } else if (toldSkipped.insert(it->path().string()).second) {
                skipped << "turing-run: skipped " << ShownName(it->path().string())
                        << " (a program's name ends in .mt or .mt.txt)\n";
            }
        // A listing that broke off midway drops the names found so far and stands as one failed
        // entry.
        if (error) {
            programs.push_back({arg, error.message()});
            continue;
        }
        if (names.empty()) throw EmptyFolder("the folder '" + ShownName(arg) + "' holds no *.mt or *.mt.txt file");
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) programs.push_back({(fs::path(arg) / name).string(), {}});
    }
    return programs;
}

std::string UnlistedFolderError(const std::string& reason) { return "Folder cannot be listed: " + reason; }

}  // namespace turing::runner
