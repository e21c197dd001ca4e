// The picture of the run so far is the runner's --png for the same events,
// after steps back, time line drags and loads.
#include "pictures/SpaceTimePicture.h"
#include "run/Session.h"
#include "tests/workbench/BenchFixture.h"

namespace turing::workbench::testing {
namespace {

// What turing-run --png draws for the start-up of `program` and the events.
pictures::Picture RunnerPicture(const ProgramBytes& program, const std::vector<std::string>& events,
                                const ProgramBytes& loaded) {
    run::Session run(nullptr);
    pictures::SpaceTimeRecorder recorder;
    run.addRecorder(&recorder);
    run.startUp(ProgramText(*program));
    for (const std::string& word : events) {
        if (word.starts_with("tick:")) {
            run.perform(run::Event{run::Event::Kind::Tick, std::stoull(word.substr(5)), {}});
        } else if (word.starts_with("load:")) {
            run.load([&loaded](Machine& m) { LoadBytes(m, loaded); }, word.substr(5));
        } else {
            for (const auto& [name, kind] : run::kEventWords)
                if (name == word) run.perform(run::Event{kind, 1, {}});
        }
    }
    return pictures::DrawSpaceTime(recorder, run.ticks());
}

void ExpectRunnersPicture(Bench& b, const ProgramBytes& program, const ProgramBytes& loaded, const std::string& why) {
    const pictures::Picture got = b.bench.picture();
    const pictures::Picture want = RunnerPicture(program, b.bench.events(), loaded);
    EXPECT_EQ(got.width, want.width) << why;
    EXPECT_EQ(got.height, want.height) << why;
    EXPECT_TRUE(got.pixels == want.pixels) << why;
}

TEST(PictureReplay, IsTheRunnersAfterStepsBackDragsAndLoads) {
    const ProgramBytes program = ReadBytes(Example("bb.mt"));
    const ProgramBytes loaded = ReadBytes(Example("prg1.mt"));
    Bench b(program);
    b.bench.toEnd(1'000'000);
    ExpectRunnersPicture(b, program, loaded, "at the end");
    for (int i = 0; i < 3; ++i) b.bench.back();
    ExpectRunnersPicture(b, program, loaded, "three steps back");
    b.bench.seek(b.bench.end() / 3);
    ExpectRunnersPicture(b, program, loaded, "dragged to a third");
    b.bench.seek(b.bench.end());
    ExpectRunnersPicture(b, program, loaded, "dragged to the end");
    b.bench.seek(40);
    b.bench.press(run::Event::Kind::Halt);
    b.bench.load(loaded, "prg1.mt");
    b.bench.press(run::Event::Kind::Run);
    b.bench.play(100, false);
    ExpectRunnersPicture(b, program, loaded, "a load after a drag back");
    b.bench.back();
    ExpectRunnersPicture(b, program, loaded, "back after the load");
}

TEST(PictureReplay, AFreshRunAfterALongOneHasAPictureOfItsOwn) {
    Bench b(ReadBytes(BenchProgram("counter.mt")));
    b.bench.play(5'000'000, false);
    b.bench.picture();
    const ProgramBytes palindrome = ReadBytes(Example("palindrome.mt"));
    b.bench.begin(palindrome, "palindrome.mt");
    b.bench.play(42, false);
    // As the runner draws the same 42 ticks from the program's start-up: the
    // picture is the fresh run's alone.
    const pictures::Picture got = b.bench.picture();
    const pictures::Picture want = RunnerPicture(palindrome, {"tick:42"}, nullptr);
    EXPECT_TRUE(got.width == want.width && got.height == want.height && got.pixels == want.pixels);
    b.bench.back();
    const pictures::Picture back = b.bench.picture();
    const pictures::Picture wantBack = RunnerPicture(palindrome, {"tick:" + std::to_string(b.bench.ticks())}, nullptr);
    EXPECT_TRUE(back.width == wantBack.width && back.height == wantBack.height && back.pixels == wantBack.pixels);
}

TEST(PictureReplay, FromSnapshotsAndInPiecesIsTheRunnersStill) {
    const ProgramBytes program = ReadBytes(BenchProgram("counter.mt"));
    Bench b(program);
    b.bench.play(3'000'000, false);
    ExpectRunnersPicture(b, program, nullptr, "after a long run");
    for (const uint64_t tick : {b.bench.end() - 2, b.bench.end() / 2, b.bench.end() / 2 + 70'000, uint64_t{5}}) {
        b.bench.seek(tick);
        int pieces = 1;
        while (!b.bench.approachPicture(100'000)) ++pieces;
        const pictures::Picture got = b.bench.drawnPicture();
        const pictures::Picture want = RunnerPicture(program, b.bench.events(), nullptr);
        EXPECT_TRUE(got.width == want.width && got.height == want.height && got.pixels == want.pixels) << tick;
        // Never from the start-up again: from the snapshot before it.
        EXPECT_LE(pieces, tick < 100'000 ? 1 : 8) << tick;
    }
}

}  // namespace
}  // namespace turing::workbench::testing
