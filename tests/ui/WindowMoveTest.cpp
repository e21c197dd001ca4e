#include "tests/ui/WindowFixture.h"

namespace {

QImage OnScreen(QWidget* control) { return control->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

TEST_F(WindowTest, MovePlaysOverThreeTicksWithTheStripChangingEachTick) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();

    QImage previous = window.Image1->picture();
    for (int phase = 1; phase <= 3; ++phase) {
        tick();
        const QImage now = window.Image1->picture();
        EXPECT_NE(now, previous) << "phase " << phase;
        EXPECT_EQ(OnScreen(window.Image1), now.convertToFormat(QImage::Format_RGB32)) << "phase " << phase;
        EXPECT_EQ(window.Label4->text(), phase < 3 ? "0" : "1") << "phase " << phase;
        previous = now;
    }
    EXPECT_FALSE(window.machine.Moving);

    tick();  // the next step writes x and goes to state 0
    EXPECT_EQ(window.Label14->text(), "2");
    EXPECT_EQ(window.Label3->text(), "0");
    tick(3);  // one more count finds state 0, then nothing
    EXPECT_EQ(window.Label14->text(), "3");
    EXPECT_FALSE(window.machine.Running);
}

struct ControlDuringMove {
    const char* name;
    int ticksBefore;
    std::vector<const char*> clicks;
    int ticksAfter;
    const char* label4;
    const char* label14;
};

class RunControlsDuringMove : public WindowTest, public ::testing::WithParamInterface<ControlDuringMove> {};

TEST_P(RunControlsDuringMove, ClickOnTheButton) {
    const ControlDuringMove& c = GetParam();
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    tick(c.ticksBefore);
    for (const char* name : c.clicks) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    tick(c.ticksAfter);
    EXPECT_EQ(window.Label4->text(), c.label4);
    EXPECT_EQ(window.Label14->text(), c.label14);
}

INSTANTIATE_TEST_SUITE_P(WindowTest, RunControlsDuringMove,
                         ::testing::Values(
                             // The move completes and shows its position; no step follows.
                             ControlDuringMove{"Pause", 1, {"Button7"}, 4, "1", "1"},
                             // HeadPos is already 1 after two ticks; Halt sets 0 and the last phase shows it.
                             ControlDuringMove{"Halt", 2, {"Button8"}, 3, "0", "1"},
                             // Stepping resumes on the tick after the move.
                             ControlDuringMove{"PauseThenNext", 1, {"Button7", "Button9"}, 3, "1", "2"},
                             // Run steps at once, from HeadPos 0: the move starts over, two ticks are not enough.
                             ControlDuringMove{"Run", 1, {"Button6"}, 2, "0", "1"},
                             ControlDuringMove{"RunThenFullMove", 1, {"Button6"}, 3, "1", "1"}),
                         [](const ::testing::TestParamInfo<ControlDuringMove>& test) {
                             return std::string(test.param.name);
                         });

// Each button of the machine, pressed once the program has halted (head at 1,
// three steps counted), then three ticks.
TEST_F(WindowTest, MachineButtonsRunTheirOperations) {
    const struct {
        const char* button;
        const char* label4;
        const char* label14;
    } cases[] = {
        {"Button3", "2", "3"},  // MOVE Left: HeadPos + 1
        {"Button4", "0", "3"},  // MOVE Rigth: HeadPos - 1
        {"Button5", "1", "4"},  // the invisible step: counts, finds state 0
    };
    writeProgram("prg1.mt", kMovingProgram);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TForm1& window = open();
        tick(6);
        ASSERT_TRUE(window.machine.Idle());
        window.findChild<QPushButton*>(c.button)->click();
        tick(3);
        EXPECT_EQ(window.Label4->text(), c.label4);
        EXPECT_EQ(window.Label14->text(), c.label14);
    }
}

TEST_F(WindowTest, ClearButtonChangesNothingButTheFocus) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    const turing::Machine before = window.machine;
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window.Button1);
    EXPECT_EQ(window.machine.Tape.str(), before.Tape.str());
    EXPECT_EQ(window.machine.HeadPos, before.HeadPos);
    EXPECT_EQ(window.machine.Moving, before.Moving);
    EXPECT_EQ(window.machine.Running, before.Running);
    EXPECT_EQ(window.machine.CallCount, before.CallCount);
    EXPECT_TRUE(dialogs.initialNames.empty());
}

TEST_F(WindowTest, WrittenSymbolShowsAtOnceWithNoFieldChanged) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    tick(3);  // the first step's move
    const turing::Machine before = window.machine;
    const QImage beforeWrite = window.Image1->picture();
    const QString label4 = window.Label4->text();
    const QString label6 = window.Label6->text();

    tick();  // writes x over the b in the head cell and halts
    ASSERT_EQ(window.machine.HeadCell(), 'x');
    turing::TapeView expected;
    expected.draw(window.machine.Tape, window.machine.HeadPos, 0);
    EXPECT_NE(window.Image1->picture(), beforeWrite);
    EXPECT_EQ(window.Image1->picture(), expected.image());
    EXPECT_EQ(OnScreen(window.Image1), expected.image());
    EXPECT_EQ(window.machine.HeadPos, before.HeadPos);
    EXPECT_EQ(window.machine.TapeCounter, before.TapeCounter);
    EXPECT_EQ(window.machine.Tape.size(), before.Tape.size());
    EXPECT_EQ(window.Label4->text(), label4);
    EXPECT_EQ(window.Label6->text(), label6);
}
