#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace turing {

// A count or offset of bytes kept as 64 bits, taken as one of the bytes in
// memory. Where size_t is narrower (WebAssembly) a value beyond it cannot be
// in memory: it fails as the allocation for it would, and never wraps to a
// smaller one.
inline std::size_t MemorySize(uint64_t bytes) {
    if (!std::in_range<std::size_t>(bytes)) throw std::bad_alloc();
    return static_cast<std::size_t>(bytes);
}

}  // namespace turing
