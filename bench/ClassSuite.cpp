// class_suite FOLDER: writes a class to grade with turing-run --suite, made
// from the graded examples (docs/grading): FOLDER/class holds 200
// submissions, the five examples over and over, one in twenty of them the
// one that walks off into blank tape until the tick limit on every case;
// FOLDER/add1.suite holds 15 cases, the examples' five and ten random
// numbers. Time it with, for example,
//   turing-run --suite FOLDER/add1.suite --jobs 1 --format csv FOLDER/class
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BinaryIncrement.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrograms = 200;
constexpr int kRandomCases = 10;
// Which submission a program copies: the walker once in every twenty.
constexpr const char* kWalker = "vera.mt";
constexpr const char* kOthers[] = {"anna.mt", "boris.mt", "dima.mt", "gleb.mt"};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: class_suite FOLDER\n");
        return 2;
    }
    try {
        const fs::path grading = TURING_GRADING;
        const fs::path folder = argv[1];
        fs::create_directories(folder / "class");
        for (int i = 0; i < kPrograms; ++i) {
            const char* source = i % 20 == 0 ? kWalker : kOthers[i % 4];
            char name[32];
            std::snprintf(name, sizeof name, "%03d-%s", i, source);
            std::ofstream(folder / "class" / name, std::ios::binary) << ReadFile(grading / "submissions" / source);
        }
        std::string suite = ReadFile(grading / "add1.suite");
        std::mt19937 random(15);
        for (int c = 0; c < kRandomCases; ++c) {
            std::string number(1 + random() % 24, '0');
            for (char& digit : number) digit = random() % 2 ? '1' : '0';
            number[0] = '1';
            suite += number + '\t' + turing::bench::BinaryIncrement(number) + '\n';
        }
        std::ofstream(folder / "add1.suite", std::ios::binary) << suite;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "class_suite: %s\n", error.what());
        return 1;
    }
    return 0;
}
