#pragma once

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace turing::files {

// A file that cannot be written; the message names the path and the reason.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that appears whole or not at all: the bytes go to a temporary file
// in the target's folder, which replaces the target only on commit(). Until
// then an older file of that name stays as it was. A device or a pipe
// (/dev/stdout, a FIFO) is written directly. A failure, or leaving
// without commit(), removes the temporary file, and so does every signal
// that ends the process and can be caught. A regular file that is an input
// of the run, or that could not be opened for writing, is not replaced.
// In a child process made by fork(): the temporaries being written are the
// parent's, and the child's signals leave them alone.
void ForgetTemporaries();

class AtomicFile {
public:
    // Creates the temporary file; throws FileWriteError when it cannot.
    // `what` names the file in messages: "cannot write WHAT 'PATH': reason".
    AtomicFile(std::string path, std::string what);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // For writers that need a stream of their own (libpng).
    std::FILE* stream() { return file_; }
    const std::string& path() const { return path_; }
    // Throws FileWriteError when the bytes cannot be written.
    void write(std::string_view bytes);
    // Flushes, closes and renames over the target; throws FileWriteError.
    void commit();

private:
    [[noreturn]] void fail(int error);
    std::string message(const std::string& reason) const;

    std::string path_;
    std::string what_;
    std::string target_;     // the file replaced: the path with its links resolved
    std::string temporary_;  // empty when writing directly
    std::FILE* file_ = nullptr;
    std::atomic<char*>* held_ = nullptr;  // where a signal finds the temporary file
};

}  // namespace turing::files
