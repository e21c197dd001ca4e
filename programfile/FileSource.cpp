#include "programfile/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "programfile/IoErrors.h"

namespace turing {

namespace {

// Only a regular file can be a program file. Anything else, a folder included,
// is refused: a FIFO or a device could block the load or never end.
void RequireRegularFile(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) throw IoFailure(kFileAccessDenied);
}

}  // namespace

FileSource::FileSource(const std::string& fileName) : fileName_(fileName) {
    // The empty name would mean standard input, which a desktop program has
    // not got; reading it from a terminal would hang the window.
    if (fileName.empty()) throw IoFailure(kNoStandardInput);
    if (fileName.find('\0') != std::string::npos) throw SystemFailure(EINVAL, fileName);

    // Looked at before opening, so no device is ever opened at all.
    struct stat info {};
    if (stat(fileName.c_str(), &info) != 0) throw SystemFailure(errno, fileName);
    RequireRegularFile(info);

    // Non-blocking so that a file swapped for a FIFO after the check above
    // still cannot block the open.
    do {
        fd_ = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw SystemFailure(errno, fileName);

    try {
        if (fstat(fd_, &info) != 0) throw SystemFailure(errno, fileName);
        RequireRegularFile(info);
        const int flags = fcntl(fd_, F_GETFL);
        if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) throw SystemFailure(errno, fileName);
    } catch (...) {
        close(fd_);
        throw;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileSource::~FileSource() {
    if (fd_ >= 0) close(fd_);
}

std::size_t FileSource::Read(char* buffer, std::size_t capacity) {
    ssize_t n;
    do {
        n = read(fd_, buffer, capacity);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw SystemFailure(errno, fileName_);
    bytesRead_ += static_cast<uint64_t>(n);
    return static_cast<std::size_t>(n);
}

std::size_t FileSource::ReadAt(uint64_t offset, char* buffer, std::size_t capacity) {
    ssize_t n;
    do {
        n = pread(fd_, buffer, capacity, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw SystemFailure(errno, fileName_);
    return static_cast<std::size_t>(n);
}

void FileSource::ScanFile(uint64_t end, const std::function<void(std::string_view, uint64_t)>& take) {
    constexpr std::size_t kChunk = std::size_t{64} * 1024;
    std::string chunk(kChunk, '\0');
    for (uint64_t offset = 0; offset < end;) {
        const auto want = static_cast<std::size_t>(std::min<uint64_t>(kChunk, end - offset));
        const std::size_t n = ReadAt(offset, chunk.data(), want);
        if (n == 0) return;
        take(std::string_view(chunk.data(), n), offset);
        offset += n;
    }
}

void FileSource::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    // Retrying close after EINTR could close a descriptor reused meanwhile.
    if (close(fd) != 0 && errno != EINTR) throw SystemFailure(errno, fileName_);
}

}  // namespace turing
