#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/TapeBuffer.h"
#include "programfile/ByteSource.h"
#include "programfile/Characters.h"

namespace turing {

// The four reading operations of a program, over one forward-only read
// position in the bytes of its source. The program ends at its first end
// mark or at the end of the bytes, whichever comes first; past that, a number
// reads as 0, a character as the end mark, a text as empty, and a skip line
// does nothing.
class Reader {
public:
    static constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
    // Longest run of characters read as one number.
    static constexpr std::size_t kMaxNumberLength = 32;

    explicit Reader(ByteSource& source);

    // Reads up to and including the next CR, and an LF right after it.
    void SkipLine();

    // Appends everything up to the next CR or the end to `out`, leaving the CR
    // unread. A text longer than the buffered characters makes `out` reserve
    // room for the rest of the bytes plus `backRoom`, so it is never copied
    // while it grows, and is then read straight into that room.
    void ReadText(TapeBuffer& out, std::size_t backRoom);

    // Passes over gap characters, then converts the next run of up to 32
    // non-gap characters. 0 at the end; nullopt when the run is no number.
    std::optional<int32_t> ReadNumber();

    // The run the last ReadNumber converted, empty when it met the end, and
    // the offset of its first character (of the end when it met it).
    std::string_view LastRun() const { return {lastRun_, lastRunLength_}; }
    uint64_t LastRunOffset() const { return lastRunOffset_; }

    // The offset of the next character to be read.
    uint64_t Offset() const { return bytesRead_ - (length_ - pos_); }

    // The next character, or the end mark at the end.
    char ReadCharacter();

private:
    // True at the end mark or the physical end; otherwise the next character
    // is at buffer_[pos_].
    bool AtEnd() {
        if (pos_ == length_ && !Refill()) return true;
        return buffer_[pos_] == kEndMark;
    }
    bool Refill();
    // The first CR or end mark in the buffered characters, or their end.
    std::size_t FindLineStop() const;
    // Reads the rest of a text into the room behind `out`; the characters
    // read past its end become the buffered characters.
    void ReadTextInPlace(TapeBuffer& out);

    ByteSource& source_;
    uint64_t bytesRead_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t length_ = 0;
    bool physicalEnd_ = false;
    char lastRun_[kMaxNumberLength] = {};
    std::size_t lastRunLength_ = 0;
    uint64_t lastRunOffset_ = 0;
};

}  // namespace turing
