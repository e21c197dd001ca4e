// The run so far as configurations is what turing-run --configurations
// writes for the same events, wherever the time line stands.
#include <random>

#include "run/Session.h"
#include "tests/workbench/BenchFixture.h"

namespace turing::workbench::testing {
namespace {

// The runner's text lines for the start-up of `program` and the events,
// from its last Run on.
class RunnerLines : public StepObserver {
public:
    RunnerLines(const ProgramBytes& program, const std::vector<std::string>& events, const ProgramBytes& loaded) {
        run_.addObserver(this);
        run_.startUp(ProgramText(*program));
        for (const std::string& word : events) {
            if (word.starts_with("tick:")) {
                run_.perform(run::Event{run::Event::Kind::Tick, std::stoull(word.substr(5)), {}});
            } else if (word.starts_with("load:")) {
                run_.load([&loaded](Machine& m) { LoadBytes(m, loaded); }, word.substr(5));
            } else {
                if (word == "run") lines.clear();
                for (const auto& [name, kind] : run::kEventWords)
                    if (name == word) run_.perform(run::Event{kind, 1, {}});
            }
        }
    }
    void onStep(const Machine& machine, const StepRecord& step) override {
        lines.push_back(Text(run::ConfigurationOf(machine, step, run_.steps())));
    }
    static std::string Text(const run::Configuration& c) {
        return run::ConfigurationRow(run::ConfigurationFormat::Text, c);
    }

    std::vector<std::string> lines;

private:
    run::Session run_;
};

std::vector<std::string> Texts(const std::vector<ConfigurationLine>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const ConfigurationLine& line : lines) texts.push_back(RunnerLines::Text(line.configuration));
    return texts;
}

// Windows at the start, the end and anywhere between.
void ExpectRunnersLines(Bench& b, const ProgramBytes& program, const ProgramBytes& loaded, const std::string& why) {
    SCOPED_TRACE(why);
    const std::vector<std::string> want = RunnerLines(program, b.bench.events(), loaded).lines;
    const uint64_t count = b.bench.configurationCount();
    ASSERT_EQ(count, want.size());
    std::mt19937_64 random(count);
    std::vector<std::pair<uint64_t, uint64_t>> windows = {{1, 25}, {count > 25 ? count - 24 : 1, count}};
    for (int i = 0; i < 3 && count > 0; ++i) {
        const uint64_t first = 1 + random() % count;
        windows.emplace_back(first, first + 30);
    }
    for (const auto& [first, last] : windows) {
        const std::vector<std::string> got = Texts(b.bench.configurations(first, last));
        const auto begin = want.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(first - 1, count));
        const auto end = want.begin() + static_cast<std::ptrdiff_t>(std::min(last, count));
        EXPECT_EQ(got, std::vector<std::string>(begin, end)) << first << " to " << last;
    }
}

TEST(ConfigurationLines, AreTheRunnersAfterLongRunsStepsBackDragsAndLoads) {
    const ProgramBytes program = ReadBytes(BenchProgram("counter.mt"));
    const ProgramBytes loaded = ReadBytes(Example("prg1.mt"));
    Bench b(program);
    b.bench.play(300'000, false);
    ASSERT_GT(b.bench.checkpoints(), 20u);
    ExpectRunnersLines(b, program, loaded, "after a long run");
    for (int i = 0; i < 3; ++i) b.bench.back();
    ExpectRunnersLines(b, program, loaded, "three steps back");
    b.bench.seek(b.bench.end() / 3);
    ExpectRunnersLines(b, program, loaded, "dragged to a third");
    b.bench.press(run::Event::Kind::Halt);
    b.bench.load(loaded, "prg1.mt");
    b.bench.play(20, false);
    ExpectRunnersLines(b, program, loaded, "a load: the run goes on counting");
    b.bench.press(run::Event::Kind::Run);
    b.bench.play(30, false);
    ExpectRunnersLines(b, program, loaded, "a Run: the lines begin again");
    b.bench.back();
    ExpectRunnersLines(b, program, loaded, "back after the Run");
    b.bench.seek(b.bench.end() / 4);
    ExpectRunnersLines(b, program, loaded, "dragged to before the Run");
}

// A click on a line goes to the point just after its step.
TEST(ConfigurationLines, EachLineTellsWhereItsStepIsDone) {
    const ProgramBytes program = ReadBytes(Example("binary-increment.mt"));
    Bench b(program);
    b.bench.play(1000, false);
    const std::vector<ConfigurationLine> lines = b.bench.configurations(1, 100);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(RunnerLines::Text(lines.back().configuration), "11  1 [q0]1 0 0  halts\n");
    for (const ConfigurationLine& line : lines) {
        SCOPED_TRACE(line.configuration.step);
        b.bench.seek(line.tick);
        EXPECT_EQ(b.bench.configurationCount(), line.configuration.step);
        EXPECT_EQ(b.machine().CallCount, static_cast<int32_t>(line.configuration.step));
        const std::vector<ConfigurationLine> last = b.bench.configurations(line.configuration.step, 100);
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(RunnerLines::Text(last[0].configuration), RunnerLines::Text(line.configuration));
    }
}

// A start over that leaves Run to the user has no run yet, whatever the run before counted.
TEST(ConfigurationLines, APausedStartHasNoLinesUntilRun) {
    const ProgramBytes program = ReadBytes(Example("palindrome.mt"));
    Bench b(program);
    b.bench.play(50, false);
    ASSERT_GT(b.bench.configurationCount(), 0u);
    b.bench.begin(program, "palindrome.mt", false);
    b.bench.play(10, false);
    EXPECT_EQ(b.bench.configurationCount(), 0u);
    EXPECT_TRUE(b.bench.configurations(1, 10).empty());
    b.bench.press(run::Event::Kind::Run);
    b.bench.play(12, false);
    ExpectRunnersLines(b, program, program, "Run pressed after the start");
}

}  // namespace
}  // namespace turing::workbench::testing
