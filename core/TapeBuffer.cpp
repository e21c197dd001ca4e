#include "TapeBuffer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace turing {

TapeBuffer::TapeBuffer(std::string_view text) { assign(text); }

TapeBuffer::TapeBuffer(const TapeBuffer& other) { assign(other.view()); }

TapeBuffer::TapeBuffer(TapeBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      capacity_(std::exchange(other.capacity_, 0)),
      begin_(std::exchange(other.begin_, 0)),
      end_(std::exchange(other.end_, 0)) {}

TapeBuffer& TapeBuffer::operator=(const TapeBuffer& other) {
    if (this != &other) assign(other.view());
    return *this;
}

TapeBuffer& TapeBuffer::operator=(TapeBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    capacity_ = std::exchange(other.capacity_, 0);
    begin_ = std::exchange(other.begin_, 0);
    end_ = std::exchange(other.end_, 0);
    return *this;
}

namespace {

// A long tape is filled once from end to end; on huge pages that costs one
// page fault per 2 MB instead of one per 4 KB, which dominates loading a long
// tape line. Only a hint: where the system has no huge pages nothing changes.
void PreferHugePages(uint8_t* bytes, std::size_t capacity) {
    constexpr std::size_t kHugePage = 2u << 20;
    constexpr std::size_t kWorthIt = 2 * kHugePage;
    if (capacity < kWorthIt) return;
    const auto first = (reinterpret_cast<uintptr_t>(bytes) + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = (reinterpret_cast<uintptr_t>(bytes) + capacity) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void TapeBuffer::reallocate(std::size_t capacity) {
    auto* grown = static_cast<uint8_t*>(std::realloc(bytes_.get(), capacity));
    if (!grown) throw std::bad_alloc();
    (void)bytes_.release();
    bytes_.reset(grown);
    capacity_ = capacity;
    PreferHugePages(grown, capacity);
}

void TapeBuffer::growBack(std::size_t atLeast) {
    // Doubling keeps appending amortised O(1).
    reallocate(std::max({capacity_ * 2, end_ + atLeast, std::size_t{64}}));
}

void TapeBuffer::growFront() {
    // Room in front proportional to the length keeps prepending amortised O(1).
    const std::size_t room = std::max<std::size_t>(size(), 64);
    reallocate(capacity_ + room);
    if (!empty()) std::memmove(bytes_.get() + room + begin_, bytes_.get() + begin_, size());
    begin_ += room;
    end_ += room;
}

void TapeBuffer::setOutside(int64_t offset, char c) {
    if (offset < 0) return;
    const std::size_t newEnd = begin_ + static_cast<std::size_t>(offset) + 1;
    if (newEnd > capacity_) growBack(newEnd - end_);
    std::memset(bytes_.get() + end_, kBlank, newEnd - 1 - end_);
    bytes_.get()[newEnd - 1] = static_cast<uint8_t>(c);
    end_ = newEnd;
}

void TapeBuffer::append(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > capacity_ - end_) growBack(text.size());
    std::memcpy(bytes_.get() + end_, text.data(), text.size());
    end_ += text.size();
}

void TapeBuffer::assign(std::string_view text) {
    const std::size_t needed = kFrontRoom + text.size();
    if (needed > capacity_) {
        // The old cells are not kept, so there is nothing to copy.
        bytes_.reset();
        capacity_ = 0;
        reallocate(needed);
    }
    begin_ = end_ = kFrontRoom;
    append(text);
}

void TapeBuffer::reserveBack(std::size_t n) {
    if (n > capacity_ - end_) reallocate(end_ + n);
}

}  // namespace turing
