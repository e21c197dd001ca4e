#include "check/ProgramList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "text/NameOrder.h"
#include "text/ShownName.h"

namespace turing::check {

namespace fs = std::filesystem;

constexpr const char* kNotAProgram = "a program's name ends in .mt or .mt.txt";

bool IsProgramFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view end) {
        return name.size() > end.size() &&
               std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".mt") || endsWith(".mt.txt");
}

namespace {

std::string UnlistedFolderError(const std::string& reason) { return "Folder cannot be listed: " + reason; }

// The names of a folder's program files and of its other entries, each
// sorted; `error` is set when it cannot be listed.
struct FolderListing {
    std::vector<std::string> programs;
    std::vector<std::string> folders;
    std::vector<std::string> others;
};

FolderListing ListFolder(const std::string& folder, std::error_code& error) {
    FolderListing listing;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (it->is_directory(ignored)) listing.folders.push_back(name);
        else if (IsProgramFileName(name)) listing.programs.push_back(name);
        else listing.others.push_back(name);
    }
    for (auto* names : {&listing.programs, &listing.folders, &listing.others})
        std::sort(names->begin(), names->end(),
                  [](const std::string& a, const std::string& b) { return text::NameBefore(a, b); });
    return listing;
}

// A student's folder: its one program file, or the folder itself with what is wrong.
ProgramEntry Submission(const std::string& folder, const std::string& name,
                        const std::function<void(const std::string&, const char*)>& skip) {
    std::error_code error;
    const FolderListing listing = ListFolder(folder, error);
    if (error) return {folder, UnlistedFolderError(error.message()), name};
    for (const std::string& other : listing.folders)
        skip((fs::path(folder) / other).string(), "a folder in a submission");
    for (const std::string& other : listing.others) skip((fs::path(folder) / other).string(), kNotAProgram);
    if (listing.programs.size() == 1) return {(fs::path(folder) / listing.programs.front()).string(), {}, name};
    if (listing.programs.empty())
        return {folder, "Submission folder holds no program file: a name ending in .mt or .mt.txt", name};
    std::string files;
    for (const std::string& program : listing.programs) files += (files.empty() ? "" : ", ") + text::ShownName(program);
    return {folder,
            "Submission folder holds " + std::to_string(listing.programs.size()) + " program files (" + files +
                "): a submission is one program; leave only the one to grade",
            name};
}

}  // namespace

std::string SkippedText(const SkippedEntry& entry) {
    return "skipped " + text::ShownName(entry.path) + " (" + entry.why + ")";
}

ProgramList ListPrograms(const std::vector<std::string>& args) {
    ProgramList list;
    std::vector<ProgramEntry>& programs = list.programs;
    std::set<std::string> toldSkipped;
    const auto skip = [&](const std::string& path, const char* why) {
        if (toldSkipped.insert(path).second) list.skipped.push_back({path, why});
    };
    for (const std::string& arg : args) {
        std::error_code error;
        if (!fs::is_directory(arg, error)) {
            programs.push_back({arg, {}, {}});
            continue;
        }
        const FolderListing listing = ListFolder(arg, error);
        if (error) {
            programs.push_back({arg, UnlistedFolderError(error.message()), {}});
            continue;
        }
        for (const std::string& other : listing.others) skip((fs::path(arg) / other).string(), kNotAProgram);
        // Files and submissions in one order, as the students' names sort.
        std::vector<std::pair<std::string, bool>> entries;
        for (const std::string& name : listing.programs) entries.emplace_back(name, false);
        for (const std::string& name : listing.folders) {
            if (name.front() == '.') skip((fs::path(arg) / name).string(), "a hidden folder");
            else entries.emplace_back(name, true);
        }
        if (entries.empty()) {
            list.emptyFolder =
                "the folder '" + text::ShownName(arg) + "' holds no *.mt or *.mt.txt file and no submission folder";
            return list;
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return text::NameBefore(a.first, b.first); });
        for (const auto& [name, folder] : entries) {
            const std::string path = (fs::path(arg) / name).string();
            programs.push_back(folder ? Submission(path, name, skip) : ProgramEntry{path, {}, {}});
        }
    }
    return list;
}

}  // namespace turing::check
