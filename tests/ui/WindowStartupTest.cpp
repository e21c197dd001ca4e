#include <QThread>

#include "tests/ui/WindowFixture.h"

TEST_F(WindowTest, StartupWithProgramShowsTheFirstStepAndNoLayoutCaptions) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = open();

    EXPECT_TRUE(dialogs.boxes.empty());
    // The first step is already counted, yet Label4 still shows 0 because its move has only begun.
    EXPECT_EQ(window.Label14->text(), "1");
    EXPECT_EQ(window.Label6->text(), "51");
    EXPECT_EQ(window.Label12->text(), "2");
    EXPECT_EQ(window.Label3->text(), "1");
    EXPECT_EQ(window.Label4->text(), "0");
    EXPECT_EQ(window.Label10->text(), "...");
    EXPECT_EQ(ruleLines(), QStringList({" q1 a  ->  L q1 ", " q1 b  ->  x q0 "}));
    // A written caption resizes its label from the left edge.
    EXPECT_EQ(window.Label14->width(), window.Label14->fontMetrics().horizontalAdvance("1"));
    EXPECT_EQ(window.Label14->pos(), QPoint(384, 184));
    // The strip has its picture before the window is first shown.
    EXPECT_FALSE(window.Image1->picture().isNull());
    EXPECT_TRUE(window.machine.Moving);
}

TEST_F(WindowTest, StartupWithoutProgramShowsTheBoxFirstThenAStandingMachine) {
    TForm1& window = open();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "File not found.");
    EXPECT_EQ(dialogs.boxes[0].caption, kTitle);
    // The box came up during construction, before the window was on screen.
    EXPECT_FALSE(dialogs.boxes[0].ownerShown);

    const QImage banner = window.Image1->picture();
    ASSERT_FALSE(banner.isNull());
    tick(5);
    EXPECT_EQ(window.Label3->text(), "Undefined");
    EXPECT_EQ(window.Label4->text(), "0");
    EXPECT_EQ(window.Label6->text(), "45");
    // With no program loaded these two labels keep their design captions, which equal their names.
    EXPECT_EQ(window.Label12->text(), "Label12");
    EXPECT_EQ(window.Label14->text(), "Label14");
    EXPECT_EQ(window.ListBox1->count(), 0);
    EXPECT_EQ(window.Image1->picture(), banner);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

// turing FILE: the file takes the place of prg1.mt, which is then not read.
TEST_F(WindowTest, AGivenStartupFileIsLoadedInPlaceOfPrg1) {
    writeProgram("prg1.mt", kMovingProgram);
    QByteArray other(kMovingProgram);
    other.replace("abba\r\n\r\n2\r\n", "bbbb\r\n\r\n7\r\n");
    const QString otherPath = writeProgram("other.mt", other);

    TForm1 given(dialogs, kTitle, nullptr, QFile::encodeName(otherPath).toStdString());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(given.Label12->text(), "7");
    EXPECT_EQ(given.Label14->text(), "1");
    EXPECT_EQ(given.Label3->text(), "0");  // rule 2 applied to the b: the machine halted

    TForm1 missing(dialogs, kTitle, nullptr, "missing.mt");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "File not found.");
    EXPECT_EQ(missing.Label12->text(), "Label12");
    EXPECT_EQ(missing.Label14->text(), "Label14");
}

TEST_F(WindowTest, TimerIsArmedAtOneSecondAndRearmedOnlyWhenThePeriodChanges) {
    writeProgram("prg1.mt", kMovingProgram);
    // Built directly, since open() would stop the timer under test.
    TForm1 window(dialogs, kTitle);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);

    window.Timer1Timer();
    EXPECT_EQ(window.Timer1->interval(), 50);
    EXPECT_TRUE(window.Timer1->isActive());
    // A re-armed timer would start its 50 ms anew.
    QThread::msleep(30);
    // No event loop runs here, so the timer cannot fire by itself. About 20 of the 50 ms remain if
    // it was left alone, about 50 if it was re-armed, and 45 separates the two.
    window.Timer1Timer();
    EXPECT_LT(window.Timer1->remainingTime(), 45);
    // A stopped timer reports -1 as its remaining time and would pass the check above.
    EXPECT_TRUE(window.Timer1->isActive());
}
