/*
 * Copies from the text at a position that advances by the bytes actually delivered.
 */
#include "programfile/MemorySource.h"

#include <algorithm>

namespace turing {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
    const std::size_t n = text_.CopyAt(read_, buffer, capacity);
    read_ += n;
    return n;
}

void MemorySource::ScanFile(uint64_t end, const std::function<void(std::string_view, uint64_t)>& take) {
    const std::string_view file = text_.file();
    // One call delivers the whole prefix; an end beyond the file is cut to its size.
    take(file.substr(0, static_cast<std::size_t>(std::min<uint64_t>(end, file.size()))), 0);
}

}  // namespace turing
