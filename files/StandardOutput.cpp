#include "files/StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace turing::files {

namespace {

// The standard output written straight to its descriptor, so that the
// reason of a failed write is kept; a terminal gets each line as it ends.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer() : lineByLine_(isatty(STDOUT_FILENO) == 1) { setp(buffer_, buffer_ + sizeof buffer_); }

    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        const std::streamsize put = std::streambuf::xsputn(bytes, count);
        if (lineByLine_ && std::memchr(bytes, '\n', static_cast<std::size_t>(put)) && !drain()) return 0;
        return put;
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        const char* next = pbase();
        while (next < pptr() && error_ == 0) {
            const ssize_t written = write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
            if (written >= 0) next += written;
            else if (errno != EINTR) error_ = errno;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0;
    }

    char buffer_[1 << 16];
    bool lineByLine_;
    int error_ = 0;
};

// Made once and never freed: the standard streams flush at exit, after
// the end of every static object made later than they were.
DescriptorBuffer& Buffer() {
    static DescriptorBuffer* const buffer = new DescriptorBuffer;
    return *buffer;
}

}  // namespace

void UseStandardOutputBuffer() { std::cout.rdbuf(&Buffer()); }

void FlushStandardOutput() { std::cout.flush(); }

std::string StandardOutputError() {
    FlushStandardOutput();
    if (Buffer().error() != 0) return std::strerror(Buffer().error());
    return std::cout ? std::string() : "a write failed";
}

}  // namespace turing::files
