#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace turing {

// The whole of a program file, read into memory once.
class FileContents {
public:
    FileContents() = default;
    FileContents(std::unique_ptr<char[]> bytes, std::size_t size) : bytes_(std::move(bytes)), size_(size) {}

    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

// Reads a whole program file through the loader's own guards: only a regular
// file is opened, so a folder, FIFO or device fails at once ("File access
// denied") and never blocks or reads without end; a missing or unreadable
// file fails with the loader's message and code; memory running out is
// LoadError "Out of memory". All failures throw LoadError, without a place.
FileContents ReadProgramFile(const std::string& fileName);

// The part of a program file that a load reads, and whether it is all of it.
struct ProgramPart {
    FileContents contents;
    bool whole = true;
};

// ReadProgramFile for a program to load: a file up to kWholeProgramRead
// bytes is read whole; a larger one only as far as a load reads it (the end
// of its rules, or the place where it fails) and kReadPastLoad bytes beyond,
// so what follows the rules costs nothing however large it is.
inline constexpr std::size_t kWholeProgramRead = 1 << 20;
inline constexpr std::size_t kReadPastLoad = 64 << 10;
ProgramPart ReadProgramPart(const std::string& fileName);

}  // namespace turing
