#include "check/ProgramList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <tuple>

#include "check/FindingText.h"
#include "check/LoadDiagnostic.h"
#include "core/Machine.h"
#include "programfile/FileContents.h"
#include "programfile/LoadError.h"
#include "programfile/Loader.h"
#include "text/NameOrder.h"
#include "text/ShownName.h"

namespace turing::check {

namespace fs = std::filesystem;

constexpr const char* kNotAProgram = "a program's name ends in .mt or .mt.txt";
constexpr const char* kGradescopeMetadata = "submission_metadata.yml";

bool IsProgramFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view end) {
        return name.size() > end.size() &&
               std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".mt") || endsWith(".mt.txt");
}

namespace {

using Skip = std::function<void(const std::string&, const std::string&)>;

std::string UnlistedFolderError(const std::string& reason) { return "Folder cannot be listed: " + reason; }

bool NameBefore(const std::string& a, const std::string& b) { return text::NameBefore(a, b); }

// The names of a folder's program files and of its other entries, each
// sorted, with the leftovers of systems and archivers told to `skip` and left
// out; `error` is set when it cannot be listed.
struct FolderListing {
    std::vector<std::string> programs;
    std::vector<std::string> folders;
    std::vector<std::string> others;
};

FolderListing ListFolder(const std::string& folder, std::error_code& error, const Skip& skip) {
    FolderListing listing;
    std::vector<std::string> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (LeftoverReason(name)) leftovers.push_back(name);
        else if (it->is_directory(ignored)) listing.folders.push_back(name);
        else if (IsProgramFileName(name)) listing.programs.push_back(name);
        else listing.others.push_back(name);
    }
    for (auto* names : {&listing.programs, &listing.folders, &listing.others, &leftovers})
        std::sort(names->begin(), names->end(), NameBefore);
    for (const std::string& name : leftovers) skip((fs::path(folder) / name).string(), LeftoverReason(name));
    return listing;
}

// Why a file not named as a program does not load as one; empty when it does.
std::string LoadProblem(const std::string& path) {
    try {
        Machine machine;
        LoadProgram(machine, path);
    } catch (const LoadError& error) {
        const Finding finding = LoadFinding(error);
        const std::string words = FindingWords(finding);
        return finding.line == 0 ? words : "line " + std::to_string(finding.line) + ": " + words;
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    }
    return {};
}

std::string GradedThoughNamed(const std::string& name) {
    return "graded " + text::ShownName(name) + ", the student's one file, though " + kNotAProgram;
}

// A student's file whose name is no program's: graded with a note when it loads.
ProgramEntry LooseSubmission(const std::string& path, const std::string& name, const Student& student) {
    const std::string problem = LoadProblem(path);
    if (problem.empty()) return {path, {}, {}, student, GradedThoughNamed(name)};
    return {path,
            std::string("Not a program file: ") + kNotAProgram + ", and it does not load as one: " + problem,
            {},
            student,
            {}};
}

// A student's folder: its one program file, or the folder itself with what is wrong.
ProgramEntry Submission(const std::string& folder, const std::string& name, const Student& student, const Skip& skip) {
    std::error_code error;
    const FolderListing listing = ListFolder(folder, error, skip);
    if (error) return {folder, UnlistedFolderError(error.message()), name, student, {}};
    for (const std::string& other : listing.folders)
        skip((fs::path(folder) / other).string(), "a folder in a submission");
    if (listing.programs.empty() && listing.others.size() == 1) {
        const std::string path = (fs::path(folder) / listing.others.front()).string();
        const std::string problem = LoadProblem(path);
        if (problem.empty()) return {path, {}, name, student, GradedThoughNamed(listing.others.front())};
        return {folder,
                "Submission folder holds no program file: a name ending in .mt or .mt.txt; its one file, " +
                    text::ShownName(listing.others.front()) + ", does not load as one: " + problem,
                name,
                student,
                {}};
    }
    for (const std::string& other : listing.others) skip((fs::path(folder) / other).string(), kNotAProgram);
    if (listing.programs.size() == 1)
        return {(fs::path(folder) / listing.programs.front()).string(), {}, name, student, {}};
    if (listing.programs.empty())
        return {folder, "Submission folder holds no program file: a name ending in .mt or .mt.txt", name, student, {}};
    std::string files;
    for (const std::string& program : listing.programs) files += (files.empty() ? "" : ", ") + text::ShownName(program);
    return {folder,
            "Submission folder holds " + std::to_string(listing.programs.size()) + " program files (" + files +
                "): a submission is one program; leave only the one to grade",
            name,
            student,
            {}};
}

// Keeps one entry per student key: the latest attempt that can be graded.
// The others are told to `skip`; two of the same rank are one row saying so.
void KeepLatestAttempts(std::vector<ProgramEntry>& entries, const Skip& skip) {
    const auto attempt = [](const ProgramEntry& e) {
        return std::make_tuple(e.student.late, e.student.attempt, e.student.upload);
    };
    // A file named as a program before one that only loads as one.
    const auto rank = [&](const ProgramEntry& e) {
        return std::make_tuple(e.problem.empty(), e.note.empty(), attempt(e));
    };
    std::map<std::pair<Layout, std::string>, std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].student.layout == Layout::None) continue;
        const auto [at, fresh] = best.try_emplace({entries[i].student.layout, entries[i].student.key}, i);
        if (!fresh && rank(entries[i]) > rank(entries[at->second])) at->second = i;
    }
    std::vector<bool> keep(entries.size(), true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ProgramEntry& entry = entries[i];
        if (entry.student.layout == Layout::None) continue;
        const std::size_t winner = best.at({entry.student.layout, entry.student.key});
        if (i == winner) continue;
        keep[i] = false;
        ProgramEntry& graded = entries[winner];
        if (rank(entry) == rank(graded) && entry.problem.empty()) {
            graded.problem = "Student " + graded.student.key + " handed in several program files (" +
                             text::ShownName(fs::path(entry.path).filename().string()) + ", " +
                             text::ShownName(fs::path(graded.path).filename().string()) +
                             "): a submission is one program; leave only the one to grade";
            graded.note.clear();
        }
        skip(entry.path,
             (attempt(entry) < attempt(graded) ? "an earlier attempt of student " : "another file of student ") +
                 entry.student.key + "; " + text::ShownName(graded.path) + " is graded");
    }
    std::vector<ProgramEntry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (keep[i]) kept.push_back(std::move(entries[i]));
    entries = std::move(kept);
}

std::string ReadMetadata(const std::string& path) {
    try {
        return std::string(ReadProgramFile(path).view());
    } catch (const LoadError&) {
        return {};
    }
}

// The entries of a class folder, as the students' names sort.
std::vector<ProgramEntry> ClassEntries(const std::string& folder, const FolderListing& listing, const Skip& skip) {
    std::string metadata;
    std::vector<std::pair<std::string, ProgramEntry>> named;
    for (const std::string& name : listing.others) {
        const std::string path = (fs::path(folder) / name).string();
        if (name == kGradescopeMetadata) {
            metadata = ReadMetadata(path);
            skip(path, "Gradescope's list of the submissions, read for the students' names");
        } else if (const auto student = StudentOf(name); student && student->layout != Layout::Gradescope) {
            named.emplace_back(name, LooseSubmission(path, name, *student));
        } else {
            skip(path, kNotAProgram);
        }
    }
    for (const std::string& name : listing.programs)
        named.emplace_back(
            name, ProgramEntry{(fs::path(folder) / name).string(), {}, {}, StudentOf(name).value_or(Student{}), {}});
    for (const std::string& name : listing.folders) {
        Student student = StudentOf(name).value_or(Student{});
        if (student.layout == Layout::Gradescope) student.name = GradescopeName(metadata, student.key).value_or("");
        named.emplace_back(name, Submission((fs::path(folder) / name).string(), name, student, skip));
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.first, b.first); });
    std::vector<ProgramEntry> entries;
    entries.reserve(named.size());
    for (auto& [name, entry] : named) entries.push_back(std::move(entry));
    KeepLatestAttempts(entries, skip);
    return entries;
}

// The last name of a path as given, "class" for "class/".
std::string LastName(const std::string& arg) {
    const fs::path path = fs::path(arg).lexically_normal();
    return (path.has_filename() ? path.filename() : path.parent_path().filename()).string();
}

}  // namespace

std::string SkippedText(const SkippedEntry& entry) {
    return "skipped " + text::ShownName(entry.path) + " (" + entry.why + ")";
}

ProgramList ListPrograms(const std::vector<std::string>& args) {
    ProgramList list;
    std::vector<ProgramEntry>& programs = list.programs;
    std::set<std::string> toldSkipped;
    const Skip skip = [&](const std::string& path, const std::string& why) {
        if (toldSkipped.insert(path).second) list.skipped.push_back({path, why});
    };
    for (const std::string& arg : args) {
        const std::string name = LastName(arg);
        if (const char* why = LeftoverReason(name); why && name != "." && name != "..") {
            skip(arg, why);
            continue;
        }
        const Student student = StudentOf(name).value_or(Student{});
        std::error_code error;
        if (!fs::is_directory(arg, error)) {
            programs.push_back({arg, {}, {}, student, {}});
            continue;
        }
        if (student.layout != Layout::None) {
            programs.push_back(Submission(arg, name, student, skip));
            continue;
        }
        const FolderListing listing = ListFolder(arg, error, skip);
        if (error) {
            programs.push_back({arg, UnlistedFolderError(error.message()), {}, {}, {}});
            continue;
        }
        std::vector<ProgramEntry> entries = ClassEntries(arg, listing, skip);
        if (entries.empty()) {
            list.emptyFolder =
                "the folder '" + text::ShownName(arg) + "' holds no *.mt or *.mt.txt file and no submission folder";
            return list;
        }
        for (ProgramEntry& entry : entries) programs.push_back(std::move(entry));
    }
    return list;
}

}  // namespace turing::check
