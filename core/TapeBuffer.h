#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace turing {

inline constexpr char kBlank = '^';

// A byte string that grows at both ends in amortised constant time.
// Reads outside the stored cells yield the blank; writes past the right end
// first pad the tape with blanks.
class TapeBuffer {
public:
    TapeBuffer() = default;
    explicit TapeBuffer(std::string_view text);
    TapeBuffer(const TapeBuffer& other);
    TapeBuffer(TapeBuffer&& other) noexcept;
    TapeBuffer& operator=(const TapeBuffer& other);
    TapeBuffer& operator=(TapeBuffer&& other) noexcept;
    ~TapeBuffer();

    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }

    // The cell at a 0-based offset, or the blank outside the tape.
    char at(int64_t offset) const {
        if (offset < 0 || static_cast<uint64_t>(offset) >= size()) return kBlank;
        return static_cast<char>(bytes_[begin_ + static_cast<std::size_t>(offset)]);
    }

    // Writes one cell. Past the right end the tape is padded with blanks up
    // to the cell first; a negative offset is ignored (the head never stands
    // left of offset 1).
    void set(int64_t offset, char c) {
        if (offset >= 0 && static_cast<uint64_t>(offset) < size())
            bytes_[begin_ + static_cast<std::size_t>(offset)] = static_cast<uint8_t>(c);
        else setOutside(offset, c);
    }

    void pushFront(char c) {
        if (begin_ == 0) growFront(1);
        bytes_[--begin_] = static_cast<uint8_t>(c);
        ++grownFront_;
    }
    void pushBack(char c) {
        if (end_ == capacity_) growBack(1);
        bytes_[end_++] = static_cast<uint8_t>(c);
    }
    void append(std::string_view text);
    void assign(std::string_view text);
    void clear() {
        begin_ = end_ = std::min(kFrontRoom, capacity_);
        grownFront_ = 0;
    }
    // Cells put in front since the tape was last assigned or cleared: offset
    // x then holds what offset x - grownFront() held, for a watcher that
    // follows cells while the tape grows.
    int64_t grownFront() const { return grownFront_; }
    // Reserves room for at least n more cells at the back.
    void reserveBack(std::size_t n);
    // The storage behind the last cell, to be filled in place (a read straight
    // into the tape); extendBack then takes its first n bytes into the tape.
    char* backRoom() { return reinterpret_cast<char*>(bytes_) + end_; }
    std::size_t backRoomSize() const { return capacity_ - end_; }
    void extendBack(std::size_t n) { end_ += std::min(n, backRoomSize()); }

    // Blanks in the storage just beyond both ends, up to `front` before the
    // first cell and `back` after the last, for a loop that writes past the
    // ends before it knows how far the tape grows; widen then takes that many
    // of them, as they are by then, into the tape. Where the system refuses
    // more storage, only as many as the storage holds already: the loop uses
    // them up instead of asking again for every cell. Returns the blanks laid.
    struct Padding {
        std::size_t front;
        std::size_t back;
    };
    Padding padBlank(std::size_t front, std::size_t back);
    void widen(std::size_t front, std::size_t back) {
        begin_ -= front;
        end_ += back;
        grownFront_ += static_cast<int64_t>(front);
    }

    // The cells in place, for a loop that reads and writes many of them;
    // valid until the tape next grows or is reassigned.
    uint8_t* cells() { return bytes_ + begin_; }

    std::string_view view() const { return {bytes_ ? reinterpret_cast<const char*>(bytes_) + begin_ : "", size()}; }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const TapeBuffer& a, const TapeBuffer& b) { return a.view() == b.view(); }
    friend bool operator==(const TapeBuffer& a, std::string_view b) { return a.view() == b; }

private:
    static constexpr std::size_t kFrontRoom = 16;

    // Storage grows by remapping its pages instead of copying them: a long
    // tape then grows at the back without touching its cells, and at the
    // front with one move of them.
    void reallocate(std::size_t capacity);
    void release();
    void growFront(std::size_t atLeast);
    void growBack(std::size_t atLeast);
    void setOutside(int64_t offset, char c);

    uint8_t* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int64_t grownFront_ = 0;
};

}  // namespace turing
