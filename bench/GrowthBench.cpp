// Growth: blanks added at either end, and machines that keep moving toward
// one end of the tape.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Benchmarks.h"
#include "bench/CpuTime.h"
#include "core/Machine.h"

namespace turing::bench {

namespace {

enum class End { Left, Right };

// Adds as many blanks as the tape holds, one call per blank, so the timing
// includes the buffer's regrowth at that length.
void AddBlanks(benchmark::State& state, End end) {
    const auto length = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        Machine machine;
        machine.Tape.assign(std::string(length, 'a'));
        const double start = ThreadCpuSeconds();
        for (std::size_t i = 0; i < length; ++i) {
            if (end == End::Left) {
                machine.HeadPos = -1;
                machine.ExtendLeft();
            } else {
                machine.ExtendRight();
            }
        }
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (machine.Tape.size() != 2 * length) state.SkipWithError("tape did not grow");
        benchmark::DoNotOptimize(machine.Tape.view().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(length));
}

// One rule that moves the head on every step: toward the left end ("R",
// HeadPos - 1) or toward the right end ("L", HeadPos + 1).
void MoveTicks(benchmark::State& state, char action) {
    constexpr int64_t kSteps = 10'000'000;
    constexpr int64_t kTicks = 4 * kSteps;  // a step, then three move phases
    for (auto _ : state) {
        Machine machine;
        machine.Tape.assign("^^^");
        machine.TapeCounter = 50;
        machine.Rules.assign({TRule{}, TRule{1, action, kBlank, 1}});
        machine.RuleCount = 1;
        const double start = ThreadCpuSeconds();
        machine.Run();
        for (int64_t t = 1; t < kTicks; ++t) machine.Tick();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (machine.CallCount != kSteps || machine.Tape.size() < static_cast<std::size_t>(kSteps - 100))
            state.SkipWithError("machine did not move on every step");
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kTicks), benchmark::Counter::kIsRate);
}

}  // namespace

void RegisterGrowthBenchmarks() {
    for (const int64_t length : {1'000, 1'000'000}) {
        benchmark::RegisterBenchmark("Growth/ExtendLeft", [](benchmark::State& s) { AddBlanks(s, End::Left); })
            ->Arg(length)
            ->Iterations(length == 1'000 ? 20'000 : 20)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Growth/ExtendRight", [](benchmark::State& s) { AddBlanks(s, End::Right); })
            ->Arg(length)
            ->Iterations(length == 1'000 ? 20'000 : 20)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Moving/toward_left_end", [](benchmark::State& s) { MoveTicks(s, 'R'); })
        ->Iterations(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Moving/toward_right_end", [](benchmark::State& s) { MoveTicks(s, 'L'); })
        ->Iterations(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace turing::bench
