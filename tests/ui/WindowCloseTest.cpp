#include <QCloseEvent>
#include <QWindow>

#include "tests/ui/WindowFixture.h"

// The program ends by leaving its event loop and then destroying the form with
// its children, wherever the focus was left. Each case below runs on a machine
// in the middle of a run, the timer going.

// The form is torn down inside a host window that stays active, so the focus
// is still on the control when its siblings are already gone, as it is when a
// desktop reports the closed window's focus loss only after the loop ended.
TEST_F(WindowTest, DestroyingTheFormWithTheFocusOnEachKindOfControl) {
    writeProgram("prg1.mt", kMovingProgram);
    const char* const focused[] = {"Button2", "Button10", "Button1", "ListBox1", "Panel1"};
    for (const char* name : focused) {
        QWidget host;
        auto* window = new TForm1(dialogs, kTitle, &host);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        window->Timer1->start(TForm1::kTickPeriod);
        auto* control = window->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
        delete window;
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << name;
    }
}

namespace {

struct CloseWay {
    const char* name;
    std::function<void(TForm1&)> close;
};

void FocusThenPress(TForm1& window, Qt::Key key) {
    window.Button10->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.Button10, key);
}

// What the window manager sends for a click on the close box.
void CloseBox(TForm1& window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

}  // namespace

TEST_F(WindowTest, EveryWayOfClosingEndsTheLoopWithCodeZeroAndTearsDownCleanly) {
    writeProgram("prg1.mt", kMovingProgram);
    const CloseWay ways[] = {
        {"mouse on Exit while Загрузить has the focus",
         [](TForm1& window) { QTest::mouseClick(window.Button10, Qt::LeftButton); }},
        {"Space on Exit", [](TForm1& window) { FocusThenPress(window, Qt::Key_Space); }},
        {"Enter on Exit", [](TForm1& window) { FocusThenPress(window, Qt::Key_Return); }},
        {"close box", CloseBox},
    };
    for (const CloseWay& way : ways) {
        TForm1& window = openShown();
        ASSERT_EQ(QApplication::focusWidget(), window.Button2);
        window.Timer1->start(TForm1::kTickPeriod);
        QTimer::singleShot(200, &window, [&window, &way] { way.close(window); });
        const auto guard = ExitGuard();
        EXPECT_EQ(QApplication::exec(), 0) << way.name;
        EXPECT_FALSE(window.isVisible()) << way.name;
        form.reset();
    }
}
