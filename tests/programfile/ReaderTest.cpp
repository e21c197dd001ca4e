#include <random>
#include <string>
#include <vector>

#include "LoaderFixture.h"
#include "Reader.h"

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
        ASSERT_EQ(view.text(StatusLabel::Label12), "12345");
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

}  // namespace
}  // namespace turing::testing
