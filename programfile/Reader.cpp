#include "programfile/Reader.h"
#include "core/MemorySize.h"

#include <algorithm>
#include <cstring>

#include "programfile/NumberParser.h"

namespace turing {

Reader::Reader(ByteSource& source) : source_(source), buffer_(new char[kBufferSize]) {}

bool Reader::Refill() {
    if (physicalEnd_) return false;
    pos_ = 0;
    length_ = source_.Read(buffer_.get(), kBufferSize);
    bytesRead_ += length_;
    physicalEnd_ = length_ == 0;
    return !physicalEnd_;
}

namespace {

// The offset of the first CR or end mark in `count` characters, or `count`.
std::size_t LineStop(const char* begin, std::size_t count) {
    const void* cr = std::memchr(begin, kCarriageReturn, count);
    const std::size_t crAt = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : count;
    const void* mark = std::memchr(begin, kEndMark, crAt);
    return mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - begin) : crAt;
}

}  // namespace

std::size_t Reader::FindLineStop() const { return pos_ + LineStop(buffer_.get() + pos_, length_ - pos_); }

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
    if (pos_ == length_ && !Refill()) return;
    const std::size_t stop = FindLineStop();
    const std::size_t buffered = stop - pos_;
    if (stop == length_) out.reserveBack(MemorySize(buffered + source_.Remaining() + backRoom));
    out.append(std::string_view(buffer_.get() + pos_, buffered));
    pos_ = stop;
    if (pos_ == length_) ReadTextInPlace(out);
}

void Reader::ReadTextInPlace(TapeBuffer& out) {
    // Each read goes straight into the tape and is scanned there, so a long
    // line is copied once, by the system, instead of twice. Every read is
    // taken into the tape before the next one, so a failing read leaves it
    // holding everything read before.
    while (!physicalEnd_) {
        // Room runs out only if the file grew since it was opened.
        if (out.backRoomSize() == 0) out.reserveBack(std::max(out.size(), kBufferSize));
        char* room = out.backRoom();
        const std::size_t count = source_.Read(room, std::min(out.backRoomSize(), kBufferSize));
        bytesRead_ += count;
        physicalEnd_ = count == 0;
        const std::size_t stop = LineStop(room, count);
        out.extendBack(stop);
        if (stop < count) {
            std::memcpy(buffer_.get(), room + stop, count - stop);
            pos_ = 0;
            length_ = count - stop;
            return;
        }
    }
}

std::optional<int32_t> Reader::ReadNumber() {
    lastRunLength_ = 0;
    for (;;) {
        if (AtEnd()) {
            lastRunOffset_ = Offset();
            return 0;
        }
        if (!IsGap(buffer_[pos_])) break;
        ++pos_;
    }
    lastRunOffset_ = Offset();
    while (lastRunLength_ < kMaxNumberLength && !AtEnd() && !IsGap(buffer_[pos_]))
        lastRun_[lastRunLength_++] = buffer_[pos_++];
    return ParseNumber(LastRun());
}

char Reader::ReadCharacter() {
    if (AtEnd()) return kEndMark;
    return buffer_[pos_++];
}

}  // namespace turing
