// turing_bench: every speed and memory figure in one run, then a summary of
// the figures against their targets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <thread>

#include "BenchFiles.h"
#include "Benchmarks.h"
#include "Summary.h"

int main(int argc, char** argv) {
    using namespace turing::bench;
    if (argc == 3 && std::strcmp(argv[1], kPeakLoadOption) == 0) return LoadForPeakMemory(argv[2]);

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
