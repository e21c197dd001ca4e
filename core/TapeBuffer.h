#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
    ~TapeBuffer() = default;

    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }

    // The cell at a 0-based offset, or the blank outside the tape.
    char at(int64_t offset) const {
        if (offset < 0 || static_cast<uint64_t>(offset) >= size()) return kBlank;
        return static_cast<char>(bytes_.get()[begin_ + static_cast<std::size_t>(offset)]);
    }

    // Writes one cell. Past the right end the tape is padded with blanks up
    // to the cell first; a negative offset is ignored (the head never stands
    // left of offset 1).
    void set(int64_t offset, char c) {
        if (offset >= 0 && static_cast<uint64_t>(offset) < size())
            bytes_.get()[begin_ + static_cast<std::size_t>(offset)] = static_cast<uint8_t>(c);
        else
            setOutside(offset, c);
    }

    void pushFront(char c) {
        if (begin_ == 0) growFront();
        bytes_.get()[--begin_] = static_cast<uint8_t>(c);
    }
    void pushBack(char c) {
        if (end_ == capacity_) growBack(1);
        bytes_.get()[end_++] = static_cast<uint8_t>(c);
    }
    void append(std::string_view text);
    void assign(std::string_view text);
    void clear() { begin_ = end_ = std::min(kFrontRoom, capacity_); }
    // Reserves room for at least n more cells at the back.
    void reserveBack(std::size_t n);

    std::string_view view() const {
        return {bytes_ ? reinterpret_cast<const char*>(bytes_.get()) + begin_ : "", size()};
    }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const TapeBuffer& a, const TapeBuffer& b) { return a.view() == b.view(); }
    friend bool operator==(const TapeBuffer& a, std::string_view b) { return a.view() == b; }

private:
    static constexpr std::size_t kFrontRoom = 16;
    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };

    // Storage is grown with realloc, which the C library can do by remapping
    // pages instead of copying them: a long tape then grows at the back without
    // touching its cells, and at the front with one move of them.
    void reallocate(std::size_t capacity);
    void growFront();
    void growBack(std::size_t atLeast);
    void setOutside(int64_t offset, char c);

    std::unique_ptr<uint8_t[], FreeBytes> bytes_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace turing
