/*
 * Turns the command line's arguments into a flat list of program paths and gives access to the
 * programs' contents. ExpandPrograms picks a folder's files with IsProgramFileName, ProgramSource
 * reads a program lazily into shared bytes, and ScratchProgram keeps one temporary file open whose
 * content each write replaces.
 */
#include "SuitePrograms.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>

#include "RunnerOptions.h"
#include "ShownName.h"

namespace turing::runner {

namespace fs = std::filesystem;

bool IsProgramFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view end) {
        // The name must be longer than the ending, so a file called just ".mt" does not count.
        // Only the name is lowercased: "A.MT" matches, but an ending passed here must itself be
        // lower case.
        return name.size() > end.size() &&
               std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return endsWith(".mt") || endsWith(".mt.txt");
}

std::vector<std::string> ExpandPrograms(const std::vector<std::string>& args, std::ostream& skipped) {
    std::vector<std::string> programs;
    std::set<std::string> toldSkipped;
    for (const std::string& arg : args) {
        std::error_code error;
        // A path that does not exist is no directory either, so it stays in the list as a program.
        if (!fs::is_directory(arg, error)) {
            programs.push_back(arg);
            continue;
        }
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(arg, error))
            if (IsProgramFileName(entry.path().filename().string())) {
                names.push_back(entry.path().filename().string());
            } else if (toldSkipped.insert(entry.path().string()).second) {
                skipped << "turing-run: skipped " << ShownName(entry.path().string())
                        << " (a program's name ends in .mt or .mt.txt)\n";
            }
        // A folder that cannot be opened gives an empty loop, so this test must come before the
        // one for no names.
        if (error) throw UsageError("cannot list the folder '" + arg + "'");
        if (names.empty()) throw UsageError("the folder '" + arg + "' holds no *.mt or *.mt.txt file");
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) programs.push_back((fs::path(arg) / name).string());
    }
    return programs;
}

const std::optional<std::string>& ProgramSource::bytes() {
    std::call_once(read_, [this] {
        std::error_code error;
        if (!fs::is_regular_file(path_, error)) return;
        std::ifstream in(path_, std::ios::binary);
        if (!in) return;
        std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) return;
        bytes_ = std::move(content);
    });
    // After release() this stays empty, since the once flag does not let the file be read again.
    return bytes_;
}

ScratchProgram::ScratchProgram() {
    std::string pattern = (fs::temp_directory_path() / "turing-suite-XXXXXX").string();
    // mkstemp replaces the X's in place, so afterwards the pattern is the file's real name.
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) throw std::runtime_error("cannot create a temporary file for the suite's tapes");
    path_ = pattern;
}

ScratchProgram::~ScratchProgram() {
    close(fd_);
    std::remove(path_.c_str());
}

const std::string& ScratchProgram::write(const std::string& bytes) {
    std::size_t done = 0;
    // Emptying the file first keeps the tail of a longer previous program from surviving.
    bool ok = ftruncate(fd_, 0) == 0;
    while (ok && done < bytes.size()) {
        // A write may be short: if 10 of 30 bytes go out, the next call starts at offset 10.
        const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok) throw std::runtime_error("cannot write a temporary file for the suite's tapes");
    return path_;
}

}  // namespace turing::runner
