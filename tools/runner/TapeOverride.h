#pragma once

#include <string>

namespace turing::runner {

// A temporary copy of a program file whose line 2 (the tape) is replaced,
// removed again when this object goes. When the program cannot be read,
// path() is the program itself, so its load fails with the loader's own message.
class TapeOverride {
public:
    TapeOverride(const std::string& program, const std::string& tape);
    ~TapeOverride();
    TapeOverride(const TapeOverride&) = delete;
    TapeOverride& operator=(const TapeOverride&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

// The file's bytes with line 2 replaced by `tape`; line 1 ends at its CR
// (and an LF right after it), line 2 at the next CR or end mark.
std::string ReplaceTapeLine(const std::string& file, const std::string& tape);

}  // namespace turing::runner
