#include "TapeBuffer.h"

#include <algorithm>
#include <cstring>

namespace turing {

TapeBuffer::TapeBuffer(std::string_view text) { assign(text); }

void TapeBuffer::setOutside(int64_t offset, char c) {
    if (offset < 0) return;
    const auto cell = static_cast<std::size_t>(offset);
    if (cell >= size()) bytes_.resize(begin_ + cell + 1, static_cast<uint8_t>(kBlank));
    end_ = bytes_.size();
    bytes_[begin_ + cell] = static_cast<uint8_t>(c);
}

void TapeBuffer::growFront() {
    // Room in front proportional to the length keeps prepending amortised O(1).
    const std::size_t room = std::max<std::size_t>(size(), 64);
    std::vector<uint8_t> grown;
    grown.reserve(room + size() + (bytes_.capacity() - bytes_.size()));
    grown.resize(room, 0);
    grown.insert(grown.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(begin_), bytes_.end());
    bytes_ = std::move(grown);
    begin_ = room;
    end_ = bytes_.size();
}

void TapeBuffer::pushFront(char c) {
    if (begin_ == 0) growFront();
    bytes_[--begin_] = static_cast<uint8_t>(c);
}

void TapeBuffer::pushBack(char c) {
    bytes_.push_back(static_cast<uint8_t>(c));
    end_ = bytes_.size();
}

void TapeBuffer::append(std::string_view text) {
    // Byte pointers of the element type let the insert copy as one block; char
    // iterators would convert byte by byte (a 100 MB tape line is loaded this way).
    const auto* first = reinterpret_cast<const uint8_t*>(text.data());
    bytes_.insert(bytes_.end(), first, first + text.size());
    end_ = bytes_.size();
}

void TapeBuffer::assign(std::string_view text) {
    bytes_.assign(kFrontRoom, 0);
    begin_ = end_ = kFrontRoom;
    append(text);
}

void TapeBuffer::reserveBack(std::size_t n) { bytes_.reserve(bytes_.size() + n); }

}  // namespace turing
