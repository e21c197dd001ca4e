#include <random>
#include <string>
#include <vector>

#include "programfile/Reader.h"
#include "tests/programfile/LoaderFixture.h"

namespace turing::testing {
namespace {

// A program slid across the edge of the read buffer, so every reading
// operation meets the edge somewhere: a CR LF split between two reads, a
// number run or a rule cut by a refill.
TEST_F(LoaderTest, ReadsAcrossTheBufferEdge) {
    const std::string tail = "\r\nabba\r\n\r\n 12345\r\n+0002\r\n0001 a b 0x10\r\n1 b\tR 00\r\n";
    for (std::size_t pad = Reader::kBufferSize - tail.size() - 1; pad <= Reader::kBufferSize + 1; ++pad) {
        SCOPED_TRACE("line 1 of " + std::to_string(pad) + " characters");
        machine = Machine{};
        machine.View = &view;
        machine.TapeCounter = 50;
        loadOk(std::string(pad, 'T') + tail);
        ASSERT_EQ(machine.Tape.view(), "^^abba" + Blanks(25));
        ASSERT_EQ(TableOf(machine), (std::vector<TRule>{{}, {1, 'b', 'a', 16}, {1, 'R', 'b', 0}}));
        ASSERT_EQ(view.text(StatusLabel::StateCount), "12345");
    }
}

TEST_F(LoaderTest, TapeLineLongerThanSeveralBuffers) {
    std::mt19937 random(7);
    std::string tape(3 * Reader::kBufferSize + 5, '\0');
    for (char& c : tape) {
        do c = static_cast<char>(random());
        while (c == kCarriageReturn || c == kEndMark);
    }
    loadOk("t\r\n" + tape + "\r\n\r\n1\r\n1\r\n1 a b 1");
    EXPECT_EQ(machine.Tape.size(), tape.size() + 27);
    EXPECT_TRUE(machine.Tape.view().substr(2, tape.size()) == tape);
    EXPECT_EQ(machine.Rules[1], (TRule{1, 'b', 'a', 1}));

    // A short program after it starts from a released, empty tape.
    loadOk(kWorkedExample);
    EXPECT_EQ(machine.Tape.view(), "^^abba" + Blanks(25));
}

// A tape line longer than the buffer is read in place; its end must be found
// whatever falls on the edges of those reads.
TEST_F(LoaderTest, LongTapeLineEndsAtEveryPlaceAroundTheReadEdges) {
    struct Ending {
        const char* name;
        std::string bytes;
        std::string extraTape;  // what the ending adds to the line
        bool rulesFollow;
    };
    const Ending endings[] = {
        {"CR LF", "\r\n", "", true},     {"CR", "\r", "", true},         {"LF CR", "\n\r", "\n", true},
        {"end mark", "\x1a", "", false}, {"end of file", "", "", false},
    };
    const std::string rest = "line 3\r\n7\r\n1\r\n1 a b 1\r\n";
    for (const Ending& ending : endings) {
        for (std::size_t length = 2 * Reader::kBufferSize - 4; length <= 2 * Reader::kBufferSize + 2; ++length) {
            SCOPED_TRACE(std::string(ending.name) + " after " + std::to_string(length) + " characters");
            machine = Machine{};
            machine.TapeCounter = 50;
            const std::string line(length, 'x');
            const auto error = load("t\r\n" + line + ending.bytes + (ending.bytes.empty() ? "" : rest));
            const std::string expected = line + ending.extraTape;
            if (!ending.rulesFollow) {
                // Ending before the rule count fails, with line 2 as read.
                ASSERT_TRUE(error);
                ASSERT_STREQ(error->what(), "Program file ends before its rule count");
                ASSERT_TRUE(machine.Tape.view() == expected);
                continue;
            }
            ASSERT_FALSE(error) << error->what();
            ASSERT_EQ(machine.Tape.size(), expected.size() + 27);
            ASSERT_TRUE(machine.Tape.view().substr(2, expected.size()) == expected);
            ASSERT_EQ(machine.RuleCount, 1);
            ASSERT_EQ(machine.Rules[1], (TRule{1, 'b', 'a', 1}));
        }
    }
}

}  // namespace
}  // namespace turing::testing
