// The space-time recorder fed by the fast run loop against the same recorder
// watching each tick: the same runs through Session both ways must give the
// same grid, pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/SpaceTimeRecorder.h"
#include "pictures/SymbolColours.h"
#include "run/Session.h"
#include "tests/programfile/TempFiles.h"

namespace turing::pictures {
namespace {

// Another observer keeps the session on the tick-by-tick path.
struct Bystander : StepObserver {};

struct RecordingCase {
    const char* name;
    std::string program;
    std::string tape;  // replaces the program's tape when not empty
    uint64_t maxTicks;
    bool stopWhenStuck;
    std::vector<run::Event> events;  // played instead of running until idle
};

void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

run::Event Tick(uint64_t ticks) { return {run::Event::Kind::Tick, ticks, {}}; }
run::Event Press(run::Event::Kind kind) { return {kind, 1, {}}; }

struct Recorded {
    SpaceTimeRecorder recorder;
    uint64_t ticks = 0;
    int32_t calls = 0;
};

std::unique_ptr<Recorded> Record(const RecordingCase& c, bool tickByTick) {
    auto recorded = std::make_unique<Recorded>();
    run::Session session(nullptr);
    Bystander bystander;
    session.addRecorder(&recorded->recorder);
    if (tickByTick) session.addObserver(&bystander);
    session.startUp(c.program, c.tape.empty() ? std::nullopt : std::optional<std::string>(c.tape));
    if (c.events.empty()) session.runUntilIdle(c.maxTicks, c.stopWhenStuck);
    for (const run::Event& event : c.events) session.perform(event);
    recorded->ticks = session.ticks();
    recorded->calls = session.machine().CallCount;
    return recorded;
}

void ExpectTheSameGridBothWays(const RecordingCase& c) {
    const auto fast = Record(c, false);
    const auto slow = Record(c, true);
    EXPECT_EQ(fast->ticks, slow->ticks);
    EXPECT_EQ(fast->calls, slow->calls);
    EXPECT_EQ(fast->recorder.steps(), slow->recorder.steps());
    ASSERT_GT(slow->recorder.steps(), 0u);
    EXPECT_EQ(fast->recorder.stepsPerRow(), slow->recorder.stepsPerRow());
    EXPECT_EQ(fast->recorder.cellsPerColumn(), slow->recorder.cellsPerColumn());
    EXPECT_EQ(fast->recorder.symbols(), slow->recorder.symbols());
    EXPECT_EQ(fast->recorder.headColumns(), slow->recorder.headColumns());
    const Picture fastGrid = fast->recorder.grid();
    const Picture slowGrid = slow->recorder.grid();
    ASSERT_EQ(fastGrid.width, slowGrid.width);
    ASSERT_EQ(fastGrid.height, slowGrid.height);
    for (int y = 0; y < slowGrid.height; ++y)
        for (int x = 0; x < slowGrid.width; ++x)
            ASSERT_EQ(fastGrid.at(x, y), slowGrid.at(x, y)) << "at " << x << ", " << y;
}

class FastRecording : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(FastRecording, GivesTheGridOfTheTickByTickRecording) { ExpectTheSameGridBothWays(GetParam()); }

// Sweeps the loop hands the recorder whole: over one symbol writing another
// (summed column by column), over two symbols writing one (cell by cell),
// leaving the cells as they are, and off the tape's ends, which the loop
// grows itself; cut off at the end of a run, inside a sweep and inside a move.
TEST(FastRecordingSweeps, GiveTheGridOfTheTickByTickRecording) {
    testing::TempFolder dir;
    auto program = [&](const char* name, const std::string& tape, const std::vector<const char*>& rules) {
        std::string text = std::string(name) + "\r\n" + tape + "\r\n\r\n4\r\n" + std::to_string(rules.size()) + "\r\n";
        for (const char* rule : rules) text += std::string(rule) + "\r\n";
        return dir.write(std::string(name) + ".mt", text);
    };
    std::string mixed;
    for (int i = 0; i < 5000; ++i) mixed += "ab"[(i * 7 + i / 3) % 2];
    // "L" moves the head right along the tape, "R" left.
    // Flips a run of a to b going right, back to a going left, for ever.
    const std::string flipper =
        program("flipper", std::string(3000, 'a'), {"1 a b 2", "2 b L 1", "1 ^ R 3", "3 b a 4", "4 a R 3", "3 ^ L 1"});
    // Writes x over a and b, then walks right into blank tape.
    const std::string eraser = program("eraser", mixed, {"1 a x 2", "1 b x 2", "2 x L 1", "1 ^ ^ 3", "3 ^ L 3"});
    // Walks left off the tape, writing c on every blank.
    const std::string painter = program("painter", "ab", {"1 a R 2", "2 ^ c 3", "3 c R 2"});
    // Goes to and fro over its ones, adding one at each end.
    const std::string zigzag = program("zigzag", "1", {"1 1 L 1", "1 ^ 1 2", "2 1 R 2", "2 ^ 1 1"});
    const std::vector<RecordingCase> cases = {
        {"flipper", flipper, "", 5'000'003, true, {}}, {"flipper cut in a sweep", flipper, "", 40'001, true, {}},
        {"eraser", eraser, "", 200'001, true, {}},     {"eraser cut in a move", eraser, "", 30'002, true, {}},
        {"painter", painter, "", 1'000'003, true, {}}, {"painter cut after a write", painter, "", 300'001, true, {}},
        {"zigzag", zigzag, "", 2'000'001, true, {}},
    };
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheSameGridBothWays(c);
    }
}

// A program whose first step writes 1 over the 0 it starts on, then halts.
TEST(FastRecordingInput, FirstRowIsTheTapeAsLoadedBothWays) {
    testing::TempFolder dir;
    const std::string program = dir.write("flip.mt", "flip\r\n0a\r\n\r\n1\r\n2\r\n1 0 1 2\r\n2 1 1 0\r\n");
    for (const bool tickByTick : {false, true}) {
        SCOPED_TRACE(tickByTick ? "tick by tick" : "fast");
        const auto recorded = Record({"flip", program, "", 1'000, true, {}}, tickByTick);
        EXPECT_EQ(recorded->recorder.steps(), 3u);
        const Picture grid = recorded->recorder.grid();
        ASSERT_EQ(grid.height, 4);
        ASSERT_GE(grid.width, 2);
        const int first = grid.width - 2;  // the grid's left may hold the blank before the tape
        EXPECT_EQ(grid.at(first, 0), SymbolColour('0'));
        EXPECT_EQ(grid.at(first + 1, 0), SymbolColour('a'));
        EXPECT_EQ(grid.at(first, 1), SymbolColour('1'));
        EXPECT_EQ(recorded->recorder.headColumns().front(), first);
    }
}

const std::string kExamples = TURING_EXAMPLES;
const std::string kBench = TURING_BENCH_PROGRAMS;
const std::string kFixtures = TURING_RUNNER_FIXTURES;

INSTANTIATE_TEST_SUITE_P(
    Runs, FastRecording,
    ::testing::Values(
        RecordingCase{"prg1", kExamples + "/prg1.mt", "", 1'000'000, true, {}},
        RecordingCase{"bb", kExamples + "/bb.mt", "", 1'000'000, true, {}},
        RecordingCase{"binaryIncrement", kExamples + "/binary-increment.mt", "", 1'000'000, true, {}},
        RecordingCase{"palindrome", kExamples + "/palindrome.mt", "", 1'000'000, true, {}},
        RecordingCase{"unaryAdder", kExamples + "/unary-adder.mt", "", 1'000'000, true, {}},
        RecordingCase{"bb4", kBench + "/bb4.mt", "", 1'000'000, true, {}},
        // Long enough for rows and columns to merge, growing to the left.
        RecordingCase{"bb2x4", kBench + "/bb2x4.mt", "", 600'001, true, {}},
        RecordingCase{"bb5", kBench + "/bb5.mt", "", 900'000, true, {}},
        // Cut off inside a move, and a write step before it.
        RecordingCase{"bb5CutInMove", kBench + "/bb5.mt", "", 10'002, true, {}},
        RecordingCase{"bb5CutAfterWrite", kBench + "/bb5.mt", "", 10'004, true, {}},
        RecordingCase{
            "tapeGivenBinaryIncrement", kExamples + "/binary-increment.mt", "111111111111111", 1'000'000, true, {}},
        RecordingCase{"tapeGivenBb5", kBench + "/bb5.mt", "1^1^^11^1", 200'003, true, {}},
        // Stuck, counting steps on the spot until the limit.
        RecordingCase{"holdChainStuckCounting", kFixtures + "/hold-chain.mt", "", 5'000, false, {}},
        RecordingCase{"endless", kFixtures + "/endless.mt", "", 5'001, true, {}},
        RecordingCase{
            "events",
            kBench + "/bb5.mt",
            "",
            0,
            false,
            {Tick(1'001), Tick(7), Press(run::Event::Kind::Right), Tick(3), Press(run::Event::Kind::Run), Tick(20'000),
             Press(run::Event::Kind::Pause), Tick(10), Press(run::Event::Kind::Next), Tick(4)}}),
    [](const ::testing::TestParamInfo<RecordingCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace turing::pictures
