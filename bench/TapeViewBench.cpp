// Cost of one drawing of the tape strip (the tick redraws it up to 20 times a second).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "ui/TapeView.h"

namespace {

// Letters, digits, spaces, Cyrillic bytes and blanks, as a running program's tape holds them.
turing::TapeBuffer MixedTape() {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        const char cells[] = {'a', '1', ' ', static_cast<char>(0xC0 + i % 64), '^', 'Z', '0', '^'};
        text += cells[i % 8];
    }
    return turing::TapeBuffer(text);
}

void BM_DrawStrip(benchmark::State& state) {
    const turing::TapeBuffer tape = MixedTape();
    turing::TapeView view;
    const int shifts[] = {8, 16, 0, -8, -16, 0};
    int phase = 0;
    for (auto _ : state) {
        view.draw(tape, 40, shifts[phase]);
        phase = (phase + 1) % 6;
        benchmark::DoNotOptimize(view.image().constBits());
    }
}
BENCHMARK(BM_DrawStrip)->Unit(benchmark::kMicrosecond);

void BM_DrawBlankStrip(benchmark::State& state) {
    const turing::TapeBuffer tape;
    turing::TapeView view;
    for (auto _ : state) {
        view.draw(tape, 0, 0);
        benchmark::DoNotOptimize(view.image().constBits());
    }
}
BENCHMARK(BM_DrawBlankStrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
