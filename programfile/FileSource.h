#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "programfile/ByteSource.h"

namespace turing {

// A file opened for reading, a program or a suite. Only regular files are
// opened: folders, FIFOs, devices and sockets are refused with "File access
// denied" without ever blocking. The file is closed by Close or, at the
// latest, on destruction. The file is the user's own, so its places are its
// offsets. Every failure throws LoadError.
class FileSource : public ByteSource {
public:
    explicit FileSource(const std::string& fileName);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t Read(char* buffer, std::size_t capacity) override;
    std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t capacity) override;
    // Judged by the size the file had when opened.
    uint64_t Remaining() const override { return bytesRead_ < size_ ? size_ - bytesRead_ : 0; }
    void Close() override;

    SourcePlace PlaceOf(uint64_t offset) const override { return {offset, std::nullopt}; }
    // Reads the file again up to `end`, without moving the position of Read.
    void ScanFile(uint64_t end, const std::function<void(std::string_view, uint64_t)>& take) override;
    FileSpan TapeLineSpan(uint64_t begin, uint64_t end) const override { return {begin, end}; }

private:
    std::string fileName_;
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t bytesRead_ = 0;
};

}  // namespace turing
