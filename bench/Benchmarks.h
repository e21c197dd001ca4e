#pragma once

#include <string>

namespace turing::bench {

struct BenchFiles;

// Each registers its benchmarks; main registers them in this order so the
// files are in the page cache before the loads are timed.
void RegisterStepBenchmarks(const std::string& programsFolder);
void RegisterGrowthBenchmarks();
void RegisterLoadBenchmarks(const BenchFiles& files);

// The child side of the peak-memory benchmark: loads one file and exits.
int LoadForPeakMemory(const char* fileName);
inline constexpr const char* kPeakLoadOption = "--peak-load";

}  // namespace turing::bench
