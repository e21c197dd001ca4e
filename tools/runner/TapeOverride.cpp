#include "TapeOverride.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Reader.h"

namespace turing::runner {

std::string ReplaceTapeLine(const std::string& file, const std::string& tape) {
    std::size_t lineTwo = file.find_first_of(std::string{kCarriageReturn, kEndMark});
    if (lineTwo == std::string::npos || file[lineTwo] == kEndMark) {
        // The file ends inside line 1: give it a line end, then the tape.
        const std::size_t end = lineTwo == std::string::npos ? file.size() : lineTwo;
        return file.substr(0, end) + "\r\n" + tape + "\r\n" + file.substr(end);
    }
    ++lineTwo;
    if (lineTwo < file.size() && file[lineTwo] == kLineFeed) ++lineTwo;
    std::size_t lineEnd = file.find_first_of(std::string{kCarriageReturn, kEndMark}, lineTwo);
    if (lineEnd == std::string::npos) return file.substr(0, lineTwo) + tape;
    return file.substr(0, lineTwo) + tape + file.substr(lineEnd);
}

TapeOverride::TapeOverride(const std::string& program, const std::string& tape) : path_(program) {
    std::ifstream in(program, std::ios::binary);
    // Opening a directory as a stream can succeed on Unix, so it is tested separately.
    if (!in || std::filesystem::is_directory(program)) return;
    std::ostringstream bytes;
    bytes << in.rdbuf();

    std::string pattern = (std::filesystem::temp_directory_path() / "turing-run-XXXXXX").string();
    // mkstemp creates the file and writes its real name over the X's in pattern, so the descriptor
    // can be closed and the file reopened by name.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file for --tape");
    close(fd);
    std::ofstream out(pattern, std::ios::binary | std::ios::trunc);
    out << ReplaceTapeLine(bytes.str(), tape);
    if (!out) {
        // The destructor does not run when the constructor throws, so the file has to be removed
        // here.
        std::remove(pattern.c_str());
        throw std::runtime_error("cannot write a temporary file for --tape");
    }
    path_ = pattern;
    temporary_ = true;
}

TapeOverride::~TapeOverride() {
    if (temporary_) std::remove(path_.c_str());
}

}  // namespace turing::runner
