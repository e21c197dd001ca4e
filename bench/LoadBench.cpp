// Loading: long tape lines against the floor for putting the same file into
// memory, the largest rule table, and the peak memory of a load.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/Benchmarks.h"
#include "bench/CpuTime.h"
#include "bench/MemoryFloor.h"
#include "core/Machine.h"
#include "programfile/Loader.h"

// RunChild hands this to posix_spawnp, so the child gets the same environment as this process.
extern char** environ;

namespace turing::bench {

namespace {

struct ChildRun {
    // Becomes true only if the child started, was waited for and exited with status 0. Output may
    // hold text even when this is false.
    bool ok = false;
    std::string output;
};

// Runs a program to its end, with its standard output read back.
ChildRun RunChild(const std::vector<std::string>& args) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char chunk[256];
        for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
            run.output.append(chunk, static_cast<std::size_t>(n));
        int status = 0;
        run.ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(pipeEnds[0]);
    return run;
}

// Each load and read is first done once untimed: the first use of that much
// fresh memory in a process costs several times more on this guest, and
// would be charged to whichever benchmark came first.
void ReadFloor(benchmark::State& state, const std::string& file, uint64_t bytes) {
    ReadIntoFreshMemory(file.c_str());
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const int64_t read = ReadIntoFreshMemory(file.c_str());
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (read != static_cast<int64_t>(bytes)) state.SkipWithError("the file was not read whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void LoadFile(benchmark::State& state, const std::string& file, uint64_t bytes, std::size_t expectedTape) {
    try {
        Machine warmUp;
        // A failure here is ignored because the timed loop loads the same file again and reports
        // the error itself.
        LoadProgram(warmUp, file);
    } catch (const LoadError&) {
    }
    for (auto _ : state) {
        Machine machine;
        const double start = ThreadCpuSeconds();
        try {
            LoadProgram(machine, file);
        } catch (const LoadError& e) {
            state.SkipWithError(e.what());
            break;
        }
        // The time is set before machine goes out of scope, so freeing the loaded program is not
        // counted. The size check below is outside the timing too.
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (machine.Tape.size() < expectedTape) state.SkipWithError("tape shorter than the file's line");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

std::string OwnExecutable() {
    char path[4096];
    // readlink adds no terminating null, so the string is built from the returned length. On
    // failure the result is empty, the child cannot be started, and PeakMemory reports the loading
    // process as failed.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

struct FreshLoad {
    // A negative value marks a failed load, and PeakMemory tests for it.
    double peakBytes = -1;  // peak resident memory of the whole process
    double seconds = 0;     // CPU time of the load alone
};

// The first load in a fresh process, as at start-up.
FreshLoad LoadInFreshProcess(const std::string& file) {
    // Starts this same program with the option that makes main call LoadForPeakMemory and return,
    // before it sets up the benchmarks or writes any files. The child's memory therefore holds
    // none of that.
    const ChildRun run = RunChild({OwnExecutable(), kPeakLoadOption, file});
    FreshLoad load;
    // Both numbers must parse. If the child failed, peakBytes still has its initial -1; if the
    // output was incomplete, it is put back to -1.
    if (run.ok && std::sscanf(run.output.c_str(), "%lf %lf", &load.peakBytes, &load.seconds) != 2) load.peakBytes = -1;
    return load;
}

// The results are the counters, not the iteration time, which spans two child processes. The small
// load gives the peak of a process that loads a short tape, to set beside the peak for the large
// file. The counters keep the values of the last iteration.
void PeakMemory(benchmark::State& state, const std::string& file, const std::string& small, uint64_t tapeBytes) {
    FreshLoad load;
    FreshLoad base;
    for (auto _ : state) {
        load = LoadInFreshProcess(file);
        base = LoadInFreshProcess(small);
        if (load.peakBytes < 0 || base.peakBytes < 0) state.SkipWithError("the loading process failed");
    }
    constexpr double kMB = 1e6;
    state.counters["peak_MB"] = load.peakBytes / kMB;
    state.counters["small_load_MB"] = base.peakBytes / kMB;
    state.counters["tape_MB"] = static_cast<double>(tapeBytes) / kMB;
    state.counters["load_ms"] = load.seconds * 1e3;
}

// The process's peak resident memory so far, from the kernel's high-water
// mark of this process image (a fresh one after exec).
long PeakResidentBytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    // The space in the format matches whatever blanks follow the colon. The kernel counts in units
    // of 1024 bytes, so a line with 102400 kB gives 104,857,600. Without such a line the result is
    // -1.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

}  // namespace

// Prints one line, peak bytes and then seconds, which LoadInFreshProcess parses, so the two
// formats must change together. Errors go to stderr to keep them out of the pipe, and the exit
// status of 1 tells the parent that the load failed.
int LoadForPeakMemory(const char* fileName) {
    Machine machine;
    const double start = ThreadCpuSeconds();
    try {
        LoadProgram(machine, fileName);
    } catch (const LoadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Taken before the peak is looked up, so reading /proc is not charged to the load.
    const double seconds = ThreadCpuSeconds() - start;
    std::printf("%ld %.6f\n", PeakResidentBytes(), seconds);
    return 0;
}

// The lambdas run later, inside RunSpecifiedBenchmarks, and hold files by reference, so the caller
// must keep it alive until then. The sizes are copied. They count the whole file, a little more
// than the tape line: 200,000,032 bytes for the 200,000,000-byte tape.
void RegisterLoadBenchmarks(const BenchFiles& files) {
    const uint64_t longFile = std::filesystem::file_size(files.longTape);
    const uint64_t mediumFile = std::filesystem::file_size(files.mediumTape);
    benchmark::RegisterBenchmark("Load/floor_200MB",
                                 [&files, longFile](benchmark::State& s) { ReadFloor(s, files.longTape, longFile); })
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "Load/tape_200MB",
        [&files, longFile](benchmark::State& s) { LoadFile(s, files.longTape, longFile, BenchFiles::kLongTape); })
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Load/tape_100MB",
                                 [&files, mediumFile](benchmark::State& s) {
                                     LoadFile(s, files.mediumTape, mediumFile, BenchFiles::kMediumTape);
                                 })
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The tape line of this file is ten digits, hence the 10. The 0 for bytes leaves the
    // throughput at zero, as the rule count is what matters here.
    benchmark::RegisterBenchmark("Load/rules_32767",
                                 [&files](benchmark::State& s) { LoadFile(s, files.maxRules, 0, 10); })
        ->Iterations(20)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "Load/peak_memory_100MB",
        [&files](benchmark::State& s) { PeakMemory(s, files.mediumTape, files.maxRules, BenchFiles::kMediumTape); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "Load/peak_memory_200MB",
        [&files](benchmark::State& s) { PeakMemory(s, files.longTape, files.maxRules, BenchFiles::kLongTape); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace turing::bench
