#include <gtest/gtest.h>

#include <vector>

#include "core/Machine.h"
#include "tests/support/DrawingRecord.h"
#include "ui/TapeView.h"

using turing::Machine;
using turing::StatusLabel;
using turing::TapeBuffer;
using turing::TapeView;

namespace {

// The window's way of drawing: records the labels and draws the strip.
class StripView : public turing::testing::DrawingRecord {
public:
    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override {
        turing::testing::DrawingRecord::DrawStrip(tape, index, shift);
        strip.draw(tape, index, shift);
    }
    TapeView strip;
};

// Uses a fresh view each time, so the expected picture owes nothing to earlier drawings.
QImage Draw(const TapeBuffer& tape, int32_t index) {
    TapeView view;
    view.draw(tape, index, 0);
    return view.image();
}

const std::string kTape = "abcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

TEST(TapeViewGrowthTest, NegativeIndexPrependsABlankAndDrawsFromTheGrownTape) {
    StripView view;
    Machine machine;
    machine.View = &view;
    machine.Tape.assign(kTape);
    machine.HeadPos = -1;
    machine.TapeCounter = 50;

    machine.DrawTape(-1, 0);

    EXPECT_EQ(machine.Tape.str(), "^" + kTape);
    EXPECT_EQ(machine.HeadPos, 0);
    EXPECT_EQ(machine.TapeCounter, 51);
    EXPECT_EQ(view.text(StatusLabel::TapeLength), "51");
    // Drawn with index 0: the head cell shows offset 2 of the grown tape, the b that stood at offset 1.
    EXPECT_EQ(machine.Tape.at(2), 'b');
    EXPECT_EQ(view.strip.image(), Draw(machine.Tape, 0));
    // Shows that the two indices give different pictures, so the match above does prove index 0
    // was used.
    EXPECT_NE(view.strip.image(), Draw(machine.Tape, -1));
}

TEST(TapeViewGrowthTest, RightGrowthAddsOneBlankPerDrawingWhileTheIndexIsPastTheThreshold) {
    const struct {
        int32_t index;
        std::vector<int32_t> countersAfterEachCall;
    } cases[] = {
        {20, {50, 50}},
        {21, {51, 51}},
        {25, {51, 52, 53, 54, 55, 55, 55}},
    };
    // In these cases growth stops once the counter reaches index + 30: 21 needs one blank, 25
    // needs five, and 20 none.
    for (const auto& c : cases) {
        StripView view;
        Machine machine;
        machine.View = &view;
        machine.Tape.assign(kTape);
        machine.HeadPos = c.index;
        machine.TapeCounter = 50;
        for (std::size_t call = 0; call < c.countersAfterEachCall.size(); ++call) {
            machine.DrawTape(c.index, 0);
            const int32_t counter = c.countersAfterEachCall[call];
            // Counted from the starting counter, not from the 36 characters of the tape: a counter
            // of 53 means three blanks appended.
            const std::size_t added = static_cast<std::size_t>(counter - 50);
            EXPECT_EQ(machine.TapeCounter, counter) << "index " << c.index << " call " << call;
            EXPECT_EQ(machine.Tape.str(), kTape + std::string(added, '^')) << "index " << c.index << " call " << call;
            EXPECT_EQ(machine.HeadPos, c.index);
            EXPECT_EQ(view.strip.image(), Draw(machine.Tape, c.index));
        }
        // The label is written once per added blank; for index 25, seven calls give five writes.
        const int expectedWrites = c.countersAfterEachCall.back() - 50;
        EXPECT_EQ(view.writes(StatusLabel::TapeLength), expectedWrites) << "index " << c.index;
        if (expectedWrites > 0) {
            EXPECT_EQ(view.text(StatusLabel::TapeLength), std::to_string(c.countersAfterEachCall.back()));
        }
    }
}
