// State diagrams of 200-state programs, from the rule table to the SVG file
// drawn by Graphviz: a tangle of random transitions and a chain of states.
//   build-bench/bench/picture_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "pictures/DiagramFile.h"

namespace {

constexpr int32_t kStates = 200;

// Two rules per state (on "^" and "1"); a few enter the halt.
turing::RuleTable RandomProgram() {
    std::mt19937 random(200);
    std::vector<turing::TRule> rules{turing::TRule{}};
    const char actions[] = {'L', 'R', '1', '^'};
    for (int32_t state = 1; state <= kStates; ++state)
        for (const char symbol : {'^', '1'}) {
            const int32_t to = std::uniform_int_distribution<int>(0, 49)(random) == 0
                                   ? 0
                                   : std::uniform_int_distribution<int32_t>(1, kStates)(random);
            rules.push_back({state, actions[std::uniform_int_distribution<int>(0, 3)(random)], symbol, to});
        }
    turing::RuleTable table;
    table.assign(rules);
    return table;
}

// Each state skips over 1s, writes a 1 on a blank and goes on to the next.
turing::RuleTable ChainProgram() {
    std::vector<turing::TRule> rules{turing::TRule{}};
    for (int32_t state = 1; state <= kStates; ++state) {
        rules.push_back({state, 'L', '1', state});
        rules.push_back({state, '1', '^', state == kStates ? 0 : state + 1});
    }
    turing::RuleTable table;
    table.assign(rules);
    return table;
}

void DrawDiagram(benchmark::State& state, const turing::RuleTable& rules) {
    const std::string path = std::string(P_tmpdir) + "/picture_bench.svg";
    for (auto _ : state) {
        const std::string error =
            turing::pictures::WriteDiagram(turing::pictures::DiagramDot(rules, static_cast<int32_t>(rules.size() - 1)),
                                           turing::pictures::DiagramFormat::Svg, path);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}

void BM_Diagram200RandomStates(benchmark::State& state) { DrawDiagram(state, RandomProgram()); }
void BM_Diagram200ChainedStates(benchmark::State& state) { DrawDiagram(state, ChainProgram()); }

}  // namespace

BENCHMARK(BM_Diagram200RandomStates)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Diagram200ChainedStates)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
