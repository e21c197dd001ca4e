/*
 * Checks how the tape grows at both ends and how a drawing triggers that growth. The head reads
 * the tape character at index HeadPos + 2, so a negative HeadPos can still lie on the tape.
 * TapeCounter is set by hand and need not equal the stored length: growth raises both alike, but
 * the right threshold looks at the counter.
 */
#include "tests/core/MachineFixture.h"

namespace turing::testing {
namespace {

TEST_F(MachineTest, ExtendLeftPrependsBlanksAndKeepsTheHeadCell) {
    machine.Tape.assign("abcdef");
    // HeadPos -2 reads index 0, the 'a'. Two blanks move it to index 2 while HeadPos rises to 0,
    // so the head keeps its cell; the length label is written once per blank.
    machine.HeadPos = -2;
    machine.TapeCounter = 50;
    ASSERT_EQ(machine.HeadCell(), 'a');

    machine.ExtendLeft();

    EXPECT_EQ(machine.Tape, "^^abcdef");
    EXPECT_EQ(machine.HeadPos, 0);
    EXPECT_EQ(machine.HeadCell(), 'a');
    EXPECT_EQ(machine.TapeCounter, 52);
    EXPECT_EQ(view.writes(StatusLabel::TapeLength), 2);
    EXPECT_EQ(label(StatusLabel::TapeLength), "52");
}

TEST_F(MachineTest, ExtendLeftWithHeadInsideChangesNothing) {
    for (int32_t head : {0, 7}) {
        machine.Tape.assign("abc");
        machine.HeadPos = head;
        machine.TapeCounter = 50;
        machine.ExtendLeft();
        EXPECT_EQ(machine.Tape, "abc");
        EXPECT_EQ(machine.HeadPos, head);
        EXPECT_EQ(machine.TapeCounter, 50);
        EXPECT_EQ(view.writes(StatusLabel::TapeLength), 0);
    }
}

TEST_F(MachineTest, ExtendRightAppendsOneBlank) {
    machine.Tape.assign("ab");
    machine.HeadPos = 3;
    machine.TapeCounter = 50;
    machine.ExtendRight();
    EXPECT_EQ(machine.Tape, "ab^");
    EXPECT_EQ(machine.HeadPos, 3);
    EXPECT_EQ(machine.TapeCounter, 51);
    EXPECT_EQ(label(StatusLabel::TapeLength), "51");
}

// GrowTape compares the index it was given with the counter after the left growth.
TEST_F(MachineTest, GrowTapeThresholds) {
    struct Case {
        int32_t index;
        int32_t headPos;
        int calls;
        int32_t counterAfter;
        std::size_t lengthAfter;
    };
    const Case cases[] = {
        {-1, -1, 1, 51, 11},  // one blank in front
        {20, 20, 1, 50, 10},  // 20 is not above 50 - 30
        {21, 21, 2, 51, 11},  // the second call finds 21 not above 21
        {25, 25, 7, 55, 15},  // one blank per call until the threshold passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        machine.Tape.assign("0123456789");
        machine.HeadPos = c.headPos;
        machine.TapeCounter = 50;
        // With index 25 the counter climbs from 50 to 55 in five calls; 25 is not above 55 - 30,
        // so the last two calls add nothing.
        for (int i = 0; i < c.calls; ++i) machine.GrowTape(c.index);
        EXPECT_EQ(machine.TapeCounter, c.counterAfter);
        EXPECT_EQ(machine.Tape.size(), c.lengthAfter);
    }
}

TEST_F(MachineTest, DrawTapeDrawsFromTheGrownHead) {
    machine.Tape.assign("abcdef");
    machine.HeadPos = -1;
    machine.TapeCounter = 50;
    // The index passed is -1, but the growth raises HeadPos to 0 first and the drawing takes that
    // value.
    machine.DrawTape(machine.HeadPos, 0);
    ASSERT_EQ(view.drawings.size(), 1u);
    EXPECT_EQ(view.drawings[0].index, 0);
    EXPECT_EQ(view.drawings[0].tape, "^abcdef");
    EXPECT_EQ(machine.HeadCell(), 'b');  // the character left of the former head cell
}

TEST_F(MachineTest, DrawingIndexFollowsAHeadBeyondSixteenBits) {
    machine.Tape.assign(std::string(70000, 'x'));
    // A signed 16-bit integer ends at 32767, so a narrowed index would not come back as 40000.
    machine.HeadPos = 40000;
    machine.TapeCounter = 50;
    machine.DrawTape(machine.HeadPos, 8);
    ASSERT_EQ(view.drawings.size(), 1u);
    EXPECT_EQ(view.drawings[0].index, 40000);
    EXPECT_EQ(view.drawings[0].shift, 8);
    EXPECT_EQ(machine.TapeCounter, 51);  // the right growth still follows the head
}

}  // namespace
}  // namespace turing::testing
