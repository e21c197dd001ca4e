/*
 * Measures the least work of getting a file into memory: map fresh pages, read the file into them,
 * unmap. Nothing is kept but the byte count.
 */
#include "bench/MemoryFloor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

namespace turing::bench {

int64_t ReadIntoFreshMemory(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        close(fd);
        return -1;
    }
    constexpr std::size_t kHugePage = 2u << 20;
    const auto size = static_cast<std::size_t>(info.st_size);
    // Rounds up to whole 2 MB pages and always leaves spare room: 5,000,000 bytes map 6,291,456,
    // and an exact multiple gets one page more. The mapping is thus never empty, and the last read
    // has space left when it meets end of file.
    const std::size_t mapped = (size + kHugePage) & ~(kHugePage - 1);
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return -1;
    }
    madvise(memory, mapped, MADV_HUGEPAGE);
    auto* bytes = static_cast<char*>(memory);
    int64_t total = 0;
    for (ssize_t n; (n = read(fd, bytes + total, mapped - static_cast<std::size_t>(total))) > 0;) total += n;
    close(fd);
    munmap(memory, mapped);
    return total;
}

}  // namespace turing::bench
