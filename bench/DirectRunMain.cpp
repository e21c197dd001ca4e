// direct_run NOTATION: the direct-table simulator as a whole process, the
// yardstick for turing-run on the same machine; prints its transitions and
// non-blank cells.
#include <cstdio>
#include <stdexcept>

#include "StandardMachine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: direct_run NOTATION (e.g. 1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA)\n");
        return 2;
    }
    try {
        const turing::bench::DirectResult result = turing::bench::RunDirect(turing::bench::StandardMachine::Parse(argv[1]));
        std::printf("%llu transitions, %llu non-blank\n", static_cast<unsigned long long>(result.transitions),
                    static_cast<unsigned long long>(result.nonBlank));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "direct_run: %s\n", error.what());
        return 2;
    }
    return 0;
}
