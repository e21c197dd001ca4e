#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace turing {

// A place in the file the user gave, for a place in the bytes a load read.
struct SourcePlace {
    // The byte offset in the user's file. For a byte of a tape given in place
    // of line 2: where that line begins in the file.
    uint64_t offset = 0;
    // For a byte of a tape given in place of line 2: its index in that tape.
    std::optional<uint64_t> tapeIndex;
};

// The span of the user's file that a tape line stands for.
struct FileSpan {
    uint64_t begin = 0;
    uint64_t end = 0;
};

// What a load reads, in order: a file, or bytes held in memory. Offsets
// passed in and returned by Read, ReadAt and BytesRead are offsets in those
// bytes; PlaceOf, ScanFile and TapeLineSpan speak of the file the user gave,
// which differs from them only when line 2 was replaced. Failures throw
// LoadError.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `capacity` bytes; 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
    // Reads up to `capacity` bytes from `offset` on, leaving the position of
    // Read where it is; 0 at the end.
    virtual std::size_t ReadAt(uint64_t offset, char* buffer, std::size_t capacity) = 0;
    // Bytes not yet read, judged by the size known at the start.
    virtual uint64_t Remaining() const = 0;
    virtual void Close() = 0;

    // Where the byte at `offset` of the read bytes (or their end) stands in
    // the user's file.
    virtual SourcePlace PlaceOf(uint64_t offset) const = 0;
    // Passes the user's file's first `end` bytes to `take` in order, in
    // chunks, each with its offset.
    virtual void ScanFile(uint64_t end, const std::function<void(std::string_view, uint64_t)>& take) = 0;
    // The span of the user's file behind line 2, read from `begin` to `end`.
    virtual FileSpan TapeLineSpan(uint64_t begin, uint64_t end) const = 0;
};

}  // namespace turing
