#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "programfile/ByteSource.h"

namespace turing {

// A program file held in memory, as a load reads it: the file's bytes as
// they are, or with line 2 (the tape) replaced by another text. A replaced
// tape is not copied into a new file: the text is a view of three pieces,
// the file up to line 2, the new tape, and the file from line 2's end on.
// Line 1 ends at its first CR (and an LF right after it), line 2 at the next
// CR or end mark; a file that ends inside line 1 gets a CR LF after it, then
// the tape and a CR LF. Views only: `file` and `tape` must outlive this.
// Never changed once made, so several threads may load one text at a time.
class ProgramText {
public:
    explicit ProgramText(std::string_view file);
    ProgramText(std::string_view file, std::string_view tape);

    // The bytes the user gave.
    std::string_view file() const { return file_; }
    // The size of the bytes a load reads.
    uint64_t size() const { return size_; }

    // Copies up to `capacity` of the bytes a load reads, from `offset` on.
    std::size_t CopyAt(uint64_t offset, char* out, std::size_t capacity) const;
    // The bytes a load reads, as one string.
    std::string str() const;

    // Where the byte at `offset` of the read bytes (or their end) stands in
    // the file: a byte of the new tape stands at the start of the line it
    // replaced, with its index in the tape.
    SourcePlace PlaceOf(uint64_t offset) const;
    // The span of line 2 in the file (empty at the file's end when the file
    // ends inside line 1); without a replaced tape, [begin, end) as read.
    FileSpan TapeLineSpan(uint64_t begin, uint64_t end) const;

private:
    struct Piece {
        std::string_view bytes;
        uint64_t begin = 0;   // in the bytes a load reads
        uint64_t origin = 0;  // in the file; for a line end added, where it was added
        enum Kind { File, Tape, Added } kind = File;
    };

    void Add(std::string_view bytes, uint64_t origin, Piece::Kind kind);

    std::string_view file_;
    std::array<Piece, 5> pieces_{};
    std::size_t count_ = 0;
    uint64_t size_ = 0;
    bool replaced_ = false;
    FileSpan lineTwo_;
};

}  // namespace turing
