// turing_bench: every speed and memory figure in one run, then a summary of
// the figures against their targets.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <iostream>
#include <thread>

#include "bench/BenchFiles.h"
#include "bench/Benchmarks.h"
#include "bench/Summary.h"

int main(int argc, char** argv) {
    using namespace turing::bench;
    if (argc == 3 && std::strcmp(argv[1], kPeakLoadOption) == 0) return LoadForPeakMemory(argv[2]);

    // A fixed threshold: large blocks always come fresh from the system, so
    // growth is timed with its page faults rather than in memory that an
    // earlier benchmark happened to leave behind.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const BenchFiles files;
    RegisterStepBenchmarks(TURING_BENCH_PROGRAMS);
    RegisterGrowthBenchmarks();
    RegisterLoadBenchmarks(files);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(std::cout);
    std::cout << "cores (nproc): " << std::thread::hardware_concurrency() << "\n";
    benchmark::Shutdown();
    return 0;
}
