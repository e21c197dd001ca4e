/*
 * Creates program files of known shape in a fresh temporary folder and deletes the folder when the
 * object is destroyed. The constructor makes the folder first, because the three paths are built
 * from its final name, then writes two long tapes and one large rule table. Code that is given
 * these paths must finish with them before the object goes.
 */
#include "bench/BenchFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace turing::bench {

namespace {

void WriteTapeProgram(const std::string& path, uint64_t tapeLength) {
    std::ofstream out(path, std::ios::binary);
    out << "A long tape\r\n";
    // Cycles through the digits so the tape is not one repeated byte.
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('0' + i % 10);
    // Whole blocks, then the remainder: 200,000,000 bytes take 190 blocks of 1,048,576 and a last
    // write of 770,560. The digits restart at 0 with each block.
    for (uint64_t left = tapeLength; left > 0;) {
        const auto n = static_cast<std::streamsize>(std::min<uint64_t>(left, block.size()));
        out.write(block.data(), n);
        left -= static_cast<uint64_t>(n);
    }
    out << "\r\n\r\n1\r\n1\r\n1 0 1 0\r\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteRulesProgram(const std::string& path, int count) {
    std::ofstream out(path, std::ios::binary);
    out << "Many rules\r\n0123456789\r\n\r\n" << count << "\r\n" << count << "\r\n";
    for (int i = 1; i <= count; ++i) out << i << ' ' << static_cast<char>('0' + i % 10) << " R " << i + 1 << "\r\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

BenchFiles::BenchFiles() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/turing-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the writable buffer, and only afterwards does
    // pattern hold the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    longTape = folder + "/tape-200MB.mt";
    mediumTape = folder + "/tape-100MB.mt";
    maxRules = folder + "/rules-32767.mt";
    WriteTapeProgram(longTape, kLongTape);
    WriteTapeProgram(mediumTape, kMediumTape);
    WriteRulesProgram(maxRules, kMaxRules);
}

BenchFiles::~BenchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace turing::bench
