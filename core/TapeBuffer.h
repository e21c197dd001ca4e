#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace turing {

inline constexpr char kBlank = '^';

// A byte string that grows at both ends in amortised constant time.
// Reads outside the stored cells yield the blank; writes past the right end
// first pad the tape with blanks.
class TapeBuffer {
public:
    TapeBuffer() = default;
    explicit TapeBuffer(std::string_view text);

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
        else
            setOutside(offset, c);
    }

    void pushFront(char c);
    void pushBack(char c);
    void append(std::string_view text);
    void assign(std::string_view text);
    void clear() { begin_ = end_ = kFrontRoom; bytes_.assign(kFrontRoom, 0); }
    // Reserves room for at least n more cells at the back.
    void reserveBack(std::size_t n);

    std::string_view view() const {
        return {reinterpret_cast<const char*>(bytes_.data()) + begin_, size()};
    }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const TapeBuffer& a, const TapeBuffer& b) { return a.view() == b.view(); }
    friend bool operator==(const TapeBuffer& a, std::string_view b) { return a.view() == b; }

private:
    static constexpr std::size_t kFrontRoom = 16;
    void growFront();
    void setOutside(int64_t offset, char c);

    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kFrontRoom, 0);
    std::size_t begin_ = kFrontRoom;
    std::size_t end_ = kFrontRoom;
};

}  // namespace turing
