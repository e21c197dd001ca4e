#include "Reader.h"

#include <cstring>
#include <string_view>

#include "NumberParser.h"

namespace turing {

Reader::Reader(ProgramFile& file) : file_(file), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

bool Reader::Refill() {
    if (physicalEnd_) return false;
    pos_ = 0;
    length_ = file_.Read(buffer_.get(), kBufferSize);
    physicalEnd_ = length_ == 0;
    return !physicalEnd_;
}

std::size_t Reader::FindLineStop() const {
    const char* begin = buffer_.get() + pos_;
    const std::size_t count = length_ - pos_;
    const void* cr = std::memchr(begin, kCarriageReturn, count);
    const std::size_t crAt = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : count;
    const void* mark = std::memchr(begin, kEndMark, crAt);
    const std::size_t stopAt = mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - begin) : crAt;
    return pos_ + stopAt;
}

void Reader::SkipLine() {
    for (;;) {
        if (pos_ == length_ && !Refill()) return;
        pos_ = FindLineStop();
        if (pos_ == length_) continue;
        if (buffer_[pos_] == kEndMark) return;
        ++pos_;
        if (!AtEnd() && buffer_[pos_] == kLineFeed) ++pos_;
        return;
    }
}

void Reader::ReadText(TapeBuffer& out, std::size_t backRoom) {
    bool reserved = false;
    for (;;) {
        if (pos_ == length_ && !Refill()) return;
        const std::size_t stop = FindLineStop();
        if (stop == length_ && !reserved) {
            out.reserveBack((length_ - pos_) + file_.Remaining() + backRoom);
            reserved = true;
        }
        out.append(std::string_view(buffer_.get() + pos_, stop - pos_));
        pos_ = stop;
        if (pos_ != length_) return;
    }
}

std::optional<int32_t> Reader::ReadNumber() {
    for (;;) {
        if (AtEnd()) return 0;
        if (!IsGap(buffer_[pos_])) break;
        ++pos_;
    }
    char run[kMaxNumberLength];
    std::size_t length = 0;
    while (length < kMaxNumberLength && !AtEnd() && !IsGap(buffer_[pos_])) run[length++] = buffer_[pos_++];
    return ParseNumber(std::string_view(run, length));
}

char Reader::ReadCharacter() {
    if (AtEnd()) return kEndMark;
    return buffer_[pos_++];
}

}  // namespace turing
