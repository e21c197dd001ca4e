#include "core/TapeBuffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace turing {

TapeBuffer::TapeBuffer(std::string_view text) { assign(text); }

TapeBuffer::TapeBuffer(const TapeBuffer& other) { assign(other.view()); }

TapeBuffer::TapeBuffer(TapeBuffer&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      begin_(std::exchange(other.begin_, 0)),
      end_(std::exchange(other.end_, 0)),
      grownFront_(std::exchange(other.grownFront_, 0)) {}

TapeBuffer& TapeBuffer::operator=(const TapeBuffer& other) {
    if (this != &other) assign(other.view());
    return *this;
}

TapeBuffer& TapeBuffer::operator=(TapeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        bytes_ = std::exchange(other.bytes_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        begin_ = std::exchange(other.begin_, 0);
        end_ = std::exchange(other.end_, 0);
        grownFront_ = std::exchange(other.grownFront_, 0);
    }
    return *this;
}

TapeBuffer::~TapeBuffer() { release(); }

namespace {

// Storage of half a huge page and more is mapped directly, in whole huge
// pages, so the system can back it with them: filling or growing a long tape
// then costs one page fault per 2 MB instead of one per 4 KB, and page faults
// are the dominant cost of fresh memory. Only a hint: without huge pages
// nothing but the rounding changes. Smaller storage comes from the C library,
// and so does all storage where mremap is missing (WebAssembly among them).
constexpr std::size_t kHugePage = 2u << 20;

#if defined(__linux__)
constexpr bool kMapsLargeStorage = true;
#else
constexpr bool kMapsLargeStorage = false;
#endif

bool IsMapped(std::size_t capacity) { return kMapsLargeStorage && capacity >= kHugePage / 2; }

std::size_t RoundedCapacity(std::size_t capacity) {
    if (!IsMapped(capacity)) return capacity;
    if (capacity > SIZE_MAX - kHugePage) throw std::bad_alloc();
    return (capacity + kHugePage - 1) & ~(kHugePage - 1);
}

#if defined(__linux__)
uint8_t* Mapped(void* bytes, std::size_t capacity) {
    if (bytes == MAP_FAILED) throw std::bad_alloc();
    madvise(bytes, capacity, MADV_HUGEPAGE);
    return static_cast<uint8_t*>(bytes);
}

uint8_t* MappedResized(uint8_t* bytes, std::size_t oldCapacity, std::size_t capacity) {
    if (IsMapped(oldCapacity)) return Mapped(mremap(bytes, oldCapacity, capacity, MREMAP_MAYMOVE), capacity);
    uint8_t* mapped =
        Mapped(mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), capacity);
    if (oldCapacity > 0) std::memcpy(mapped, bytes, oldCapacity);
    std::free(bytes);
    return mapped;
}

void Unmap(uint8_t* bytes, std::size_t capacity) { munmap(bytes, capacity); }
#else
uint8_t* MappedResized(uint8_t*, std::size_t, std::size_t) { throw std::bad_alloc(); }
void Unmap(uint8_t*, std::size_t) {}
#endif

// Larger storage holding the cells of the old; the old is released. On
// failure the old storage is left as it was.
uint8_t* Resized(uint8_t* bytes, std::size_t oldCapacity, std::size_t capacity) {
    if (IsMapped(capacity)) return MappedResized(bytes, oldCapacity, capacity);
    auto* grown = static_cast<uint8_t*>(std::realloc(bytes, capacity));
    if (!grown) throw std::bad_alloc();
    return grown;
}

}  // namespace

void TapeBuffer::release() {
    if (IsMapped(capacity_)) Unmap(bytes_, capacity_);
    else std::free(bytes_);
    bytes_ = nullptr;
    capacity_ = 0;
}

void TapeBuffer::reallocate(std::size_t capacity) {
    const std::size_t rounded = RoundedCapacity(capacity);
    bytes_ = Resized(bytes_, capacity_, rounded);
    capacity_ = rounded;
}

void TapeBuffer::growBack(std::size_t atLeast) {
    // Doubling keeps appending amortised O(1).
    reallocate(std::max({capacity_ * 2, end_ + atLeast, std::size_t{64}}));
}

void TapeBuffer::growFront(std::size_t atLeast) {
    // Room in front proportional to the length keeps prepending amortised O(1).
    const std::size_t room = std::max<std::size_t>({size(), 64, atLeast});
    reallocate(capacity_ + room);
    if (!empty()) std::memmove(bytes_ + room + begin_, bytes_ + begin_, size());
    begin_ += room;
    end_ += room;
}

void TapeBuffer::setOutside(int64_t offset, char c) {
    if (offset < 0) return;
    const std::size_t newEnd = begin_ + static_cast<std::size_t>(offset) + 1;
    if (newEnd > capacity_) growBack(newEnd - end_);
    std::memset(bytes_ + end_, kBlank, newEnd - 1 - end_);
    bytes_[newEnd - 1] = static_cast<uint8_t>(c);
    end_ = newEnd;
}

void TapeBuffer::append(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > capacity_ - end_) growBack(text.size());
    std::memcpy(bytes_ + end_, text.data(), text.size());
    end_ += text.size();
}

void TapeBuffer::assign(std::string_view text) {
    const std::size_t needed = kFrontRoom + text.size();
    if (needed > capacity_) {
        // The old cells are not kept, so there is nothing to copy.
        release();
        reallocate(needed);
    }
    begin_ = end_ = kFrontRoom;
    grownFront_ = 0;
    append(text);
}

TapeBuffer::Padding TapeBuffer::padBlank(std::size_t front, std::size_t back) {
    try {
        if (begin_ < front) growFront(front - begin_);
    } catch (const std::bad_alloc&) {
        front = begin_;
    }
    try {
        if (capacity_ - end_ < back) growBack(back);
    } catch (const std::bad_alloc&) {
        back = capacity_ - end_;
    }
    std::memset(bytes_ + begin_ - front, kBlank, front);
    std::memset(bytes_ + end_, kBlank, back);
    return {front, back};
}

void TapeBuffer::reserveBack(std::size_t n) {
    if (n > capacity_ - end_) reallocate(end_ + n);
}

}  // namespace turing
