// Stepping: the machine's run loops on the champions' program files against
// the direct-table reference running the same machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/Benchmarks.h"
#include "bench/CpuTime.h"
#include "bench/StandardMachine.h"
#include "core/FastRun.h"
#include "core/Machine.h"
#include "programfile/Loader.h"

namespace turing::bench {

namespace {

struct Champion {
    const char* name;
    const char* notation;
    uint64_t transitions;
    uint64_t nonBlank;
    int iterations;
};

constexpr Champion kChampions[] = {
    {"bb4", "1RB1LB_1LA0LC_1RZ1LD_1RD0RA", 107, 13, 2000},
    {"bb2x4", "1RB2LA1RA1RA_1LB1LA3RB1RZ", 3932964, 2050, 3},
    {"bb5", "1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA", 47176870, 4098, 1},
};

void ReportTransitions(benchmark::State& state, uint64_t transitions, uint64_t nonBlank, const Champion& c) {
    if (transitions != c.transitions || nonBlank != c.nonBlank) {
        state.SkipWithError(("wrong result: " + std::to_string(transitions) + " transitions, " +
                             std::to_string(nonBlank) + " non-blank")
                                .c_str());
    }
}

// Start-up with the program, then ticks until the machine is idle: through
// the fast loop as turing-run does it, or tick by tick as the window does.
// Each standard transition is a write step and a move step, and a move takes
// three ticks.
void CoreSteps(benchmark::State& state, const Champion& c, const std::string& file, bool fast) {
    uint64_t transitions = 0;
    uint64_t ticks = 0;
    for (auto _ : state) {
        // On the heap, as the runner and the window hold it. (A Machine on this
        // function's stack ran the same loop at half the speed: a placement
        // effect, with the time on the store of CurState.)
        const auto owned = std::make_unique<Machine>();
        Machine& machine = *owned;
        machine.StartUp(LoadProgram, file);
        uint64_t runTicks = 0;
        const double start = ThreadCpuSeconds();
        if (fast) {
            runTicks = RunTicks(machine, UINT64_MAX, false);
        } else {
            while (!machine.Idle()) {
                machine.Tick();
                ++runTicks;
            }
        }
        state.SetIterationTime(ThreadCpuSeconds() - start);
        const uint64_t runTransitions = (static_cast<uint32_t>(machine.CallCount) - 1) / 2;
        const std::string_view tape = machine.Tape.view();
        ReportTransitions(
            state, runTransitions,
            static_cast<uint64_t>(std::count_if(tape.begin(), tape.end(), [](char x) { return x != kBlank; })), c);
        transitions += runTransitions;
        ticks += runTicks;
    }
    state.counters["transitions_per_s"] =
        benchmark::Counter(static_cast<double>(transitions), benchmark::Counter::kIsRate);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void DirectSteps(benchmark::State& state, const Champion& c) {
    const StandardMachine machine = StandardMachine::Parse(c.notation);
    uint64_t transitions = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        const DirectResult result = RunDirect(machine);
        state.SetIterationTime(ThreadCpuSeconds() - start);
        ReportTransitions(state, result.transitions, result.nonBlank, c);
        transitions += result.transitions;
    }
    state.counters["transitions_per_s"] =
        benchmark::Counter(static_cast<double>(transitions), benchmark::Counter::kIsRate);
}

}  // namespace

void RegisterStepBenchmarks(const std::string& programsFolder) {
    for (const Champion& c : kChampions) {
        const std::string file = programsFolder + "/" + c.name + ".mt";
        // Side by side, so both see the same load on the machine.
        for (const bool fast : {true, false}) {
            benchmark::RegisterBenchmark((std::string(fast ? "Steps/core/" : "Steps/ticks/") + c.name).c_str(),
                                         [&c, file, fast](benchmark::State& s) { CoreSteps(s, c, file, fast); })
                ->Iterations(c.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((std::string("Steps/direct/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { DirectSteps(s, c); })
            ->Iterations(c.iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace turing::bench
