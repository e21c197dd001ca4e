/*
 * Checks how keys move the focus around the form, which button Enter and Space press, and which
 * button carries the default frame. Keys go to whatever widget has the focus, so a step often
 * depends on where the one before it left the focus. Results are read from the focused object's
 * name, the dialog openings that the scripted dialogs record, and the machine's move fields.
 */
#include "tests/ui/WindowFixture.h"
#include "ui/BorderPanel.h"

namespace {

// A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

QString Focused() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// Joins the names of all default buttons, so comparing with one name also proves that no second
// button is framed: two would give "Button2Button3", none an empty string.
QString Framed(const TForm1& window) {
    QString framed;
    for (QPushButton* button : window.layoutArea()->findChildren<QPushButton*>()) {
        if (button->isDefault()) framed += button->objectName();
    }
    return framed;
}

void FocusOn(QWidget* control) { control->setFocus(Qt::TabFocusReason); }

}  // namespace

class WindowKeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The file has to exist before openShown() creates the window, because the program is
        // loaded during construction.
        writeProgram("prg1.mt", kMovingProgram);
        openShown();
    }
};

TEST_F(WindowKeyboardTest, TabCyclesThroughTheTabStopsBothWays) {
    // Button2 stands at both ends: ten Tabs lead round to it again, and ten Backtabs, starting
    // from index 9, undo them.
    const QStringList stops{"Button2", "Button3", "Button4", "Button6",  "ListBox1", "Button1",
                            "Button7", "Button8", "Button9", "Button10", "Button2"};
    ASSERT_EQ(Focused(), "Button2");
    for (qsizetype i = 1; i < stops.size(); ++i) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), stops[i]);
    }
    for (qsizetype i = stops.size() - 2; i >= 0; --i) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), stops[i]);
    }
    Press(Qt::Key_Tab, Qt::ControlModifier);
    Press(Qt::Key_Tab, Qt::AltModifier);
    EXPECT_EQ(Focused(), "Button2");
}

// Button4 leads straight to Button6 because the hidden Button5 is passed over. The list is only
// ever a target here, since it uses the arrows for its own selection.
TEST_F(WindowKeyboardTest, ArrowsOnButtonsAndPanelMoveTheFocusWithThePanelCounted) {
    const struct {
        QWidget* from;
        Qt::Key key;
        const char* to;
    } cases[] = {
        {form->Button2, Qt::Key_Left, "Panel1"},   {form->Button2, Qt::Key_Up, "Panel1"},
        {form->Panel1, Qt::Key_Right, "Button2"},  {form->Panel1, Qt::Key_Left, "Button10"},
        {form->Button10, Qt::Key_Down, "Panel1"},  {form->Button4, Qt::Key_Right, "Button6"},
        {form->Button6, Qt::Key_Down, "ListBox1"}, {form->Button1, Qt::Key_Up, "ListBox1"},
        {form->Button7, Qt::Key_Right, "Button8"},
    };
    for (const auto& c : cases) {
        FocusOn(c.from);
        Press(c.key);
        EXPECT_EQ(Focused(), c.to) << qPrintable(c.from->objectName()) << " key " << c.key;
    }
}

TEST_F(WindowKeyboardTest, ArrowsInTheListMoveItsSelection) {
    FocusOn(form->ListBox1);
    form->ListBox1->setCurrentRow(0);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), "ListBox1");
    EXPECT_EQ(form->ListBox1->currentRow(), 1);
    Press(Qt::Key_Up);
    EXPECT_EQ(form->ListBox1->currentRow(), 0);
}

TEST_F(WindowKeyboardTest, EnterPressesTheFocusedButtonOrTheDefaultOne) {
    Press(Qt::Key_Return);  // right after start-up: "Загрузить"
    EXPECT_EQ(dialogs.initialNames.size(), 1u);

    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "Button3");
    // Start-up leaves the first step's move going, so the flag is cleared to let the check below
    // prove that this key press began a move.
    form->machine.Moving = false;
    Press(Qt::Key_Return);
    EXPECT_TRUE(form->machine.Moving);
    EXPECT_EQ(form->machine.MovePhase, 0);  // MOVE Left
    // Still one opening, so Enter on Button3 did not press the default Button2 as well.
    EXPECT_EQ(dialogs.initialNames.size(), 1u);

    for (QWidget* noButton : {static_cast<QWidget*>(form->ListBox1), static_cast<QWidget*>(form->Panel1)}) {
        FocusOn(noButton);
        const size_t openings = dialogs.initialNames.size();
        // The keypad's Enter carries KeypadModifier by nature and must still count as a plain
        // Enter, unlike the modifiers in the next test.
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(dialogs.initialNames.size(), openings + 1) << qPrintable(noButton->objectName());
    }
}

// Button2 has the focus at first and is the default button for the list, so a wrongly accepted
// Enter would leave an entry in initialNames.
TEST_F(WindowKeyboardTest, EnterWithAModifierPressesNothingAndEscDoesNothing) {
    for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Press(Qt::Key_Return, modifier);
    }
    FocusOn(form->ListBox1);
    Press(Qt::Key_Return, Qt::ShiftModifier);
    FocusOn(form->Button2);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(dialogs.initialNames.empty());
    EXPECT_EQ(Focused(), "Button2");
}

TEST_F(WindowKeyboardTest, SpacePressesTheFocusedButton) {
    FocusOn(form->Button4);
    form->machine.Moving = false;
    Press(Qt::Key_Space);
    EXPECT_TRUE(form->machine.Moving);
    EXPECT_EQ(form->machine.MovePhase, 3);  // MOVE Rigth
}

TEST_F(WindowKeyboardTest, DefaultFrameFollowsTheFocusedButton) {
    EXPECT_EQ(Framed(*form), "Button2");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Framed(*form), "Button3");
    FocusOn(form->ListBox1);
    EXPECT_EQ(Framed(*form), "Button2");
    FocusOn(form->Button10);
    EXPECT_EQ(Framed(*form), "Button10");
    FocusOn(form->Panel1);
    EXPECT_EQ(Framed(*form), "Button2");
}
