/*
 * Checks a byte tape that grows at both ends by comparing it with plain strings. Offsets count
 * from the tape's first cell, and reads outside the tape give the blank, '^'. Writes past the end,
 * pushes and widen change the visible tape, while padBlank only prepares blank room around it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TapeBuffer.h"

namespace turing {
namespace {

TEST(TapeBuffer, OutsideCellsReadBlankAndWritesPadTheRightEnd) {
    TapeBuffer tape("ab");
    EXPECT_EQ(tape.at(-1), kBlank);
    EXPECT_EQ(tape.at(2), kBlank);
    tape.set(5, 'z');
    EXPECT_EQ(tape, "ab^^^z");
    // A write before the start is dropped, while the one past the end filled offsets 2 to 4 with
    // blanks.
    tape.set(-3, 'q');
    EXPECT_EQ(tape, "ab^^^z");
}

TEST(TapeBuffer, GrowsAtBothEndsKeepingEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    TapeBuffer tape(all);
    std::string expected = all;
    for (int i = 0; i < 5000; ++i) {
        tape.pushFront(static_cast<char>(i));
        expected.insert(expected.begin(), static_cast<char>(i));
        tape.pushBack(static_cast<char>(255 - i % 256));
        expected.push_back(static_cast<char>(255 - i % 256));
    }
    EXPECT_EQ(tape.view(), expected);
    // The last front push was i = 4999, so offset 0 holds its low byte, 135.
    EXPECT_EQ(tape.at(0), expected[0]);
}

TEST(TapeBuffer, AssignReplacesAndClearEmpties) {
    TapeBuffer tape("long tape");
    tape.pushFront('^');
    tape.assign("x");
    EXPECT_EQ(tape, "x");
    tape.clear();
    EXPECT_TRUE(tape.empty());
    tape.pushFront('a');
    EXPECT_EQ(tape, "a");
}

TEST(TapeBuffer, PaddingBeyondTheEndsIsBlankAndWidenTakesWhatWasWrittenThere) {
    // Storage once filled by a longer tape still holds its bytes past the end.
    TapeBuffer tape(std::string(100, 'x'));
    tape.assign("ab");
    for (const std::size_t room : {std::size_t{3}, std::size_t{70000}}) {
        tape.padBlank(room, room);
        uint8_t* cells = tape.cells();
        EXPECT_EQ(cells[-1], kBlank);
        EXPECT_EQ(cells[-static_cast<std::ptrdiff_t>(room)], kBlank);
        EXPECT_EQ(cells[tape.size() + room - 1], kBlank);
        EXPECT_EQ(tape.at(-1), kBlank);
    }
    uint8_t* cells = tape.cells();
    cells[-2] = 'L';
    cells[3] = 'R';
    // Takes in 3 cells on the left and 4 on the right: offsets -3 to -1 hold ^L^ and offsets 2 to
    // 5 hold ^R^^.
    tape.widen(3, 4);
    EXPECT_EQ(tape, "^L^ab^R^^");
}

}  // namespace
}  // namespace turing
