// direct_run NOTATION [MAX_TRANSITIONS [TAPE_FILE]]: the direct-table
// simulator as a whole process, the yardstick for turing-run on the same
// machine; runs to the halt or MAX_TRANSITIONS, from the symbols (digits) in
// TAPE_FILE or a blank tape, and prints its transitions and non-blank cells.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/StandardMachine.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(
            stderr,
            "usage: direct_run NOTATION [MAX_TRANSITIONS [TAPE_FILE]] (e.g. 1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA)\n");
        return 2;
    }
    try {
        const uint64_t most = argc > 2 ? std::stoull(argv[2]) : UINT64_MAX;
        std::string tape;
        if (argc > 3) {
            std::ifstream in(argv[3], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[3]);
            std::ostringstream text;
            text << in.rdbuf();
            tape = text.str();
        }
        const turing::bench::DirectResult result =
            turing::bench::RunDirect(turing::bench::StandardMachine::Parse(argv[1]), most, tape);
        std::printf("%llu transitions, %llu non-blank\n", static_cast<unsigned long long>(result.transitions),
                    static_cast<unsigned long long>(result.nonBlank));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "direct_run: %s\n", error.what());
        return 2;
    }
    return 0;
}
