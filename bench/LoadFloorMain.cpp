// load_floor FILE: the floor that a load of FILE is compared with, as a whole
// process; prints the bytes it read.
#include <cstdio>

#include "bench/MemoryFloor.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_floor FILE\n");
        return 2;
    }
    const int64_t bytes = turing::bench::ReadIntoFreshMemory(argv[1]);
    if (bytes < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(bytes));
    return 0;
}
