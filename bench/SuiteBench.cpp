// suite_bench: grading a class with turing-run --suite, 100 cases over 40
// programs, one of which loops until the tick limit on every case: the wall
// time on one worker and on every core, and the peak memory with 40 and with
// 400 programs. Usage: suite_bench [REPEATS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BinaryIncrement.h"

// Writes program files and a suite into a temporary folder, then runs the turing-run binary on
// them as child processes and reports what they cost. main fills the folder first, since the
// children read it by path. Measure repeats RunSuite, which starts one child, waits for it and
// collects its time, memory and output, and reduces the runs to medians and a peak. The folder is
// removed once the last child has ended, as the report works from figures held in memory.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kCases = 100;
constexpr int kPrograms = 40;

// Adds 1 to a binary number; the head starts on its first digit.
const std::vector<std::string> kIncrement = {"1 0 L 1", "1 1 L 1", "1 ^ R 2", "2 1 0 3",
                                             "2 0 1 0", "2 ^ 1 0", "3 0 R 2"};

std::string ProgramFile(const std::string& title, const std::vector<std::string>& rules) {
    // The rule count comes from rules.size(), so a program that lost a rule still states its true
    // count.
    std::string text = title + "\r\n1011\r\n\r\n3\r\n" + std::to_string(rules.size()) + "\r\n";
    for (const std::string& rule : rules) text += rule + "\r\n";
    return text;
}

// 40 submissions: most right, some with a wrong rule, one stuck on the last
// carry, one walking off for ever.
void WriteClass(const fs::path& folder, int copies) {
    fs::create_directories(folder);
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < kPrograms; ++i) {
            std::vector<std::string> rules = kIncrement;
            if (i == 0) rules[2] = "1 ^ L 1";   // loops
            else if (i == 1) rules.pop_back();  // stuck
            else if (i % 5 == 0) rules[4] = "2 0 0 0";
            char name[32];
            std::snprintf(name, sizeof name, "s%02d-%03d.mt", copy, i);
            std::ofstream(folder / name, std::ios::binary) << ProgramFile(name, rules);
        }
    }
}

void WriteSuite(const fs::path& file) {
    // The fixed seed and plain remainders give the same numbers on each run, so timings stay
    // comparable.
    std::mt19937 random(10);
    std::ofstream out(file, std::ios::binary);
    out << "# input\texpected\n";
    for (int c = 0; c < kCases; ++c) {
        std::string number(1 + random() % 24, '0');
        for (char& digit : number) digit = random() % 2 ? '1' : '0';
        number[0] = '1';
        out << number << '\t' << turing::bench::BinaryIncrement(number) << '\n';
    }
}

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of every thread
    long peakKilobytes = 0;
    std::string output;
};

Run RunSuite(const std::vector<std::string>& args, const fs::path& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 3) {
        std::cerr << "suite_bench: turing-run did not end with status 3 (some cases failed)\n";
        std::exit(1);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakKilobytes = usage.ru_maxrss;
    std::ifstream in(outputFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

struct Timing {
    double median = 0;
    double best = 0;
    double cpuMedian = 0;
    long peakKilobytes = 0;
    std::string output;
};

// Needs repeats of at least 1, as the medians index into the vectors. Peak memory is the highest
// of the runs, the output that of the last one.
Timing Measure(const std::vector<std::string>& args, const fs::path& outputFile, int repeats) {
    std::vector<double> seconds;
    std::vector<double> cpu;
    Timing timing;
    for (int r = 0; r < repeats; ++r) {
        Run run = RunSuite(args, outputFile);
        seconds.push_back(run.seconds);
        cpu.push_back(run.cpuSeconds);
        timing.peakKilobytes = std::max(timing.peakKilobytes, run.peakKilobytes);
        timing.output = std::move(run.output);
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpu.begin(), cpu.end());
    // Takes the upper middle for an even count: of 4 sorted runs, index 2. The two vectors are
    // sorted apart, so both medians may come from different runs.
    timing.cpuMedian = cpu[cpu.size() / 2];
    timing.median = seconds[seconds.size() / 2];
    timing.best = seconds.front();
    return timing;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, which becomes one run.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const fs::path folder = fs::temp_directory_path() / ("suite-bench-" + std::to_string(getpid()));
    WriteClass(folder / "class", 1);
    WriteClass(folder / "school", 10);
    WriteSuite(folder / "add1.suite");
    const std::string suite = (folder / "add1.suite").string();
    const fs::path output = folder / "output";

    const std::string run = TURING_RUN_PATH;
    const std::string cls = (folder / "class").string();
    const Timing serial = Measure({run, "--suite", suite, "--jobs", "1", "--format", "csv", cls}, output, repeats);
    const Timing parallel =
        Measure({run, "--suite", suite, "--jobs", std::to_string(cores), "--format", "csv", cls}, output, repeats);
    // Peak memory against the number of programs; a lower tick limit keeps
    // the ten looping programs of the school from taking minutes.
    const std::string school = (folder / "school").string();
    const Timing few = Measure({run, "--suite", suite, "--max-ticks", "1000000", cls}, output, 1);
    const Timing many = Measure({run, "--suite", suite, "--max-ticks", "1000000", school}, output, 1);
    fs::remove_all(folder);

    std::printf("suite: %d cases over %d programs (one loops to the 10^7-tick limit on every case), %d runs each\n",
                kCases, kPrograms, repeats);
    std::printf("  1 worker:   wall median %.3f s, best %.3f s; cpu median %.3f s; peak %ld KB\n", serial.median,
                serial.best, serial.cpuMedian, serial.peakKilobytes);
    std::printf("  %u workers: wall median %.3f s, best %.3f s; cpu median %.3f s; peak %ld KB\n", cores,
                parallel.median, parallel.best, parallel.cpuMedian, parallel.peakKilobytes);
    std::printf("  speed-up %.2f, outputs %s\n", serial.median / parallel.median,
                serial.output == parallel.output ? "identical" : "DIFFERENT");
    std::printf("peak memory with --max-ticks 1000000, every core: %d programs %ld KB, %d programs %ld KB\n", kPrograms,
                few.peakKilobytes, kPrograms * 10, many.peakKilobytes);
    // The exit status also tells a script whether the worker count changed the output.
    return serial.output == parallel.output ? 0 : 1;
}
