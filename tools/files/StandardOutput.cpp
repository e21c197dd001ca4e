#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace turing::runner {

namespace {

int firstError = 0;

}  // namespace

void FlushStandardOutput() {
    const bool wasGood = std::cout.good() && !std::ferror(stdout);
    errno = 0;
    std::cout.flush();
    if (wasGood && (!std::cout || std::fflush(stdout) != 0) && firstError == 0) firstError = errno;
}

std::string StandardOutputError() {
    FlushStandardOutput();
    if (std::cout && !std::ferror(stdout)) return {};
    // A write that failed inside a stream's buffer leaves no reason behind.
    return firstError ? std::strerror(firstError) : "a write failed";
}

}  // namespace turing::runner
