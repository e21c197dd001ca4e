#pragma once

#include <cstdint>
#include <string>

namespace turing::bench {

// Program files made for the loading benchmarks in a fresh temporary folder,
// removed with it.
struct BenchFiles {
    static constexpr uint64_t kMegabyte = uint64_t{1000} * 1000;
    static constexpr uint64_t kLongTape = 200 * kMegabyte;
    static constexpr uint64_t kMediumTape = 100 * kMegabyte;
    static constexpr int kMaxRules = 32767;

    BenchFiles();
    ~BenchFiles();
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;

    std::string folder;
    std::string longTape;    // a tape line of kLongTape bytes, one rule
    std::string mediumTape;  // a tape line of kMediumTape bytes, one rule
    std::string maxRules;    // a short tape and kMaxRules rules
};

}  // namespace turing::bench
