#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace turing {

// A program file opened for reading. Only regular files are opened: folders,
// FIFOs, devices and sockets are refused with "File access denied" without
// ever blocking. The file is closed by Close or, at the latest, on destruction.
// Every failure throws LoadError.
class ProgramFile {
public:
    explicit ProgramFile(const std::string& fileName);
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;

    // Reads up to `capacity` bytes; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t capacity);

    // Reads up to `capacity` bytes from `offset` on, leaving the read
    // position of Read where it is; 0 at the end of the file.
    std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t capacity);

    uint64_t BytesRead() const { return bytesRead_; }

    // Bytes not yet read, judged by the size the file had when opened.
    uint64_t Remaining() const { return bytesRead_ < size_ ? size_ - bytesRead_ : 0; }

    void Close();

private:
    std::string fileName_;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t bytesRead_ = 0;
};

}  // namespace turing
