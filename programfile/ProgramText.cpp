#include "programfile/ProgramText.h"
#include "core/MemorySize.h"

#include <algorithm>
#include <cstring>

#include "programfile/Characters.h"

namespace turing {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLineStops{"\r\x1a", 2};

}  // namespace

ProgramText::ProgramText(std::string_view file) : file_(file) { Add(file, 0, Piece::File); }

ProgramText::ProgramText(std::string_view file, std::string_view tape) : file_(file), replaced_(true) {
    std::size_t lineTwo = file.find_first_of(kLineStops);
    if (lineTwo == std::string_view::npos || file[lineTwo] == kEndMark) {
        // The file ends inside line 1: give it a line end, then the tape.
        const std::size_t end = std::min(lineTwo, file.size());
        lineTwo_ = {end, end};
        Add(file.substr(0, end), 0, Piece::File);
        Add(kLineEnd, end, Piece::Added);
        Add(tape, end, Piece::Tape);
        Add(kLineEnd, end, Piece::Added);
        Add(file.substr(end), end, Piece::File);
        return;
    }
    ++lineTwo;
    if (lineTwo < file.size() && file[lineTwo] == kLineFeed) ++lineTwo;
    const std::size_t lineEnd = std::min(file.find_first_of(kLineStops, lineTwo), file.size());
    lineTwo_ = {lineTwo, lineEnd};
    Add(file.substr(0, lineTwo), 0, Piece::File);
    Add(tape, lineTwo, Piece::Tape);
    Add(file.substr(lineEnd), lineEnd, Piece::File);
}

void ProgramText::Add(std::string_view bytes, uint64_t origin, Piece::Kind kind) {
    pieces_[count_++] = {bytes, size_, origin, kind};
    size_ += bytes.size();
}

std::size_t ProgramText::CopyAt(uint64_t offset, char* out, std::size_t capacity) const {
    std::size_t copied = 0;
    for (std::size_t k = 0; k < count_ && copied < capacity; ++k) {
        const Piece& piece = pieces_[k];
        const uint64_t end = piece.begin + piece.bytes.size();
        // Passes over empty pieces and those before the offset. After a copy the offset equals the
        // next piece's begin, so the subtraction below cannot go negative.
        if (offset >= end) continue;
        const auto from = static_cast<std::size_t>(offset - piece.begin);
        const std::size_t n = std::min(capacity - copied, piece.bytes.size() - from);
        std::memcpy(out + copied, piece.bytes.data() + from, n);
        copied += n;
        offset += n;
    }
    return copied;
}

std::string ProgramText::str() const {
    std::string bytes(MemorySize(size_), '\0');
    bytes.resize(CopyAt(0, bytes.data(), bytes.size()));
    return bytes;
}

SourcePlace ProgramText::PlaceOf(uint64_t offset) const {
    // The end of the bytes is the end of the last piece, which is always the file's.
    const Piece* piece = &pieces_[count_ - 1];
    for (std::size_t k = 0; k < count_; ++k) {
        if (offset < pieces_[k].begin + pieces_[k].bytes.size()) {
            piece = &pieces_[k];
            break;
        }
    }
    switch (piece->kind) {
    case Piece::Tape: return {piece->origin, offset - piece->begin};
    case Piece::Added: return {piece->origin, std::nullopt};
    case Piece::File: break;
    }
    // An offset past the end is held at the end of the piece. If "bb" in "a CR LF bb CR LF c"
    // becomes "xyz", read offset 7 lies 1 into the last piece, whose origin is 5, giving file
    // offset 6.
    return {piece->origin + std::min<uint64_t>(offset - piece->begin, piece->bytes.size()), std::nullopt};
}

FileSpan ProgramText::TapeLineSpan(uint64_t begin, uint64_t end) const {
    if (replaced_) return lineTwo_;
    return {begin, end};
}

}  // namespace turing
