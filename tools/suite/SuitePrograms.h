#pragma once

#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace turing::runner {

// The programs named on the command line: files as given, each folder as its
// program files sorted by name; every other file of a folder is named once on
// `skipped`. Throws UsageError for a folder without any.
std::vector<std::string> ExpandPrograms(const std::vector<std::string>& args, std::ostream& skipped);

// Names ending in .mt in any case, or .mt.txt as a text editor saves them.
bool IsProgramFileName(std::string_view name);

// A program's bytes, read once for all its cases. A program that is no
// regular file or cannot be read has none: its cases load the file itself,
// so the loader says why it fails, without ever blocking on it.
class ProgramSource {
public:
    explicit ProgramSource(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Safe to call from several threads; the first call reads the file.
    const std::optional<std::string>& bytes();
    // Lets the bytes go once every case has run.
    void release() { bytes_.reset(); }

private:
    std::string path_;
    std::once_flag read_;
    std::optional<std::string> bytes_;
};

// A temporary file in the system's temporary folder that holds one case's
// program at a time, rewritten in place for the next; removed on destruction.
class ScratchProgram {
public:
    ScratchProgram();
    ~ScratchProgram();
    ScratchProgram(const ScratchProgram&) = delete;
    ScratchProgram& operator=(const ScratchProgram&) = delete;

    // Replaces the file's content; returns its path. Throws std::runtime_error.
    const std::string& write(const std::string& bytes);

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace turing::runner
