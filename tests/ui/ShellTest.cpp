#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <stdexcept>

#include "tests/ui/WindowFixture.h"
#include "ui/ApplicationTitle.h"
#include "ui/DialogPlacement.h"
#include "ui/HandlerEdge.h"

TEST(ApplicationTitleTest, FolderRemovedCutAtFirstPeriodRestInLowerCase) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {R"(C:\Tools\TapeSim.Main.exe)", "Tapesim"},
        {"/opt/Tools/TapeSim.Main", "Tapesim"},
        {"/usr/local/bin/turing", "turing"},
        {"/opt/ÄBC/ÖLTAPE", "Öltape"},
        {"/opt/tools/.hidden", ""},
        {"TURING", "Turing"},
    };
    for (const auto& c : cases) EXPECT_EQ(turing::ApplicationTitle(QString::fromUtf8(c.path)), c.title) << c.path;
}

TEST(ErrorBoxTest, StopIconOneOkAndTheTitleAsCaption) {
    const auto box = turing::MakeErrorBox(nullptr, "Tapesim", "File not found.");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->windowTitle(), "Tapesim");
    EXPECT_EQ(box->text(), "File not found.");
}

TEST(HandlerEdgeTest, EveryExceptionStopsAtTheEdgeAndShowsItsMessage) {
    ScriptedDialogs dialogs;
    turing::HandlerEdge edge(dialogs, kTitle);
    edge.run(nullptr, [] { throw std::runtime_error("Invalid numeric input"); });
    edge.run(nullptr, [] { throw 42; });
    edge.run(nullptr, [] {});
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "Invalid numeric input.");
    EXPECT_EQ(dialogs.boxes[0].caption, kTitle);
    EXPECT_EQ(dialogs.boxes[1].text, "Unknown error.");
}

namespace {

// Forwards to the window but fails every drawing of the strip.
class FailingStrip : public turing::MachineView {
public:
    explicit FailingStrip(TForm1& window) : window_(window) {}
    void SetLabel(turing::StatusLabel label, std::string_view text) override { window_.SetLabel(label, text); }
    void SetLabelNumber(turing::StatusLabel label, int32_t value) override { window_.SetLabelNumber(label, value); }
    void ClearRuleList() override { window_.ClearRuleList(); }
    void AddRuleLine(std::string_view line) override { window_.AddRuleLine(line); }
    void DrawStrip(const turing::TapeBuffer&, int32_t, int) override {
        ++drawings;
        throw std::runtime_error("Out of system resources");
    }
    void RepaintStrip() override { window_.RepaintStrip(); }
    void RedrawStripInPlace(const turing::TapeBuffer& tape, int32_t index) override {
        window_.RedrawStripInPlace(tape, index);
    }
    int drawings = 0;

private:
    TForm1& window_;
};

}  // namespace

TEST_F(WindowTest, TickFailingAtEveryTickShowsNoPileOfBoxes) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = open();
    FailingStrip failing(window);
    window.machine.View = &failing;
    ASSERT_TRUE(window.machine.Moving);

    // The box's own loop keeps delivering ticks, and each of them fails again.
    dialogs.whileBoxUp = [this] { tick(3); };
    tick();
    EXPECT_EQ(failing.drawings, 4);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Out of system resources.");
    // The failed phase is tried again; once the box is closed a new failure shows.
    EXPECT_EQ(window.machine.MovePhase, 0);
    dialogs.whileBoxUp = nullptr;
    tick();
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    window.machine.View = &window;
}

TEST_F(WindowTest, CancelLoadsTheLastConfirmedFileAgain) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = open();

    // Before any confirmed choice a cancel loads the empty name.
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "I/O error 6.");

    const QString chosen = writeProgram("other.mt", "a\r\nab\r\n\r\n7\r\n1\r\n1 a b 0\r\n");
    dialogs.answers.push_back(chosen);
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    EXPECT_EQ(window.Label12->text(), "7");
    EXPECT_EQ(ruleLines(), QStringList{" q1 a  ->  b q0 "});

    writeProgram("other.mt", "a\r\nab\r\n\r\n9\r\n1\r\n1 b a 0\r\n");
    QTest::mouseClick(window.Button2, Qt::LeftButton);  // cancelled: no answer left
    EXPECT_EQ(window.Label12->text(), "9");
    EXPECT_EQ(ruleLines(), QStringList{" q1 b  ->  a q0 "});
    EXPECT_EQ(dialogs.initialNames, (std::vector<QString>{"", "", chosen}));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(WindowTest, TicksGoOnBehindTheRealDialogAndBox) {
    // One rule that never matches: the machine counts at every tick.
    writeProgram("prg1.mt", "counts\r\nab\r\n\r\n1\r\n1\r\n1 z z 1\r\n");
    turing::SystemDialogs system;
    TForm1 window(system, kTitle);
    window.show();
    window.Timer1Timer();  // from here on a tick every 50 ms

    // Closes each modal wait once it has been up for a while.
    int closed = 0;
    QWidget* seen = nullptr;
    int upFor = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal != seen) {
            seen = modal;
            upFor = 0;
        }
        if (++upFor < 6) return;
        ++closed;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) box->accept();
        else static_cast<QDialog*>(modal)->reject();
    });
    closer.start(50);

    const int before = window.Label14->text().toInt();
    window.Button2Click();  // the dialog, cancelled; then the box for "I/O error 6"
    EXPECT_EQ(closed, 2);
    EXPECT_GT(window.Label14->text().toInt(), before + 5);
}

TEST(DisplayCheckTest, WithoutADisplayTheProgramSaysHowToUseXvfb) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TURING_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("xvfb-run"));
}

// The toolkit's own options are not read: a platform that does not exist,
// named on the command line, would end the program at once.
TEST_F(WindowTest, TheProgramReadsNoCommandLine) {
    writeProgram("prg1.mt", kMovingProgram);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TURING_EXECUTABLE), {"-platform", "no-such-platform", "-stylesheet", "missing.qss"});
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(5000);
}

TEST_F(WindowTest, FailedStartupShowsTheRealBoxThenTheWindowRunsUntilClosed) {
    // No prg1.mt here. The box comes up inside the constructor; it is accepted.
    bool boxSeenBeforeWindow = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeenBeforeWindow = box->text() == "File not found." && box->windowTitle() == kTitle;
            box->accept();
        }
    });
    closer.start(20);
    turing::SystemDialogs system;
    TForm1 window(system, kTitle);
    closer.stop();
    EXPECT_TRUE(boxSeenBeforeWindow);

    // Closing the box before the loop runs must not end the loop once it does.
    window.show();
    bool stillOpen = false;
    QTimer::singleShot(300, &window, [&] {
        stillOpen = window.isVisible();
        window.close();
    });
    const auto guard = ExitGuard();
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(window.Label3->text(), "Undefined");
}

TEST(DialogPlaceTest, CentredAcrossWithAThirdOfTheFreeHeightAbove) {
    EXPECT_EQ(turing::DialogPlace(QRect(0, 0, 1024, 768), QSize(624, 408)), QPoint(200, 120));
    EXPECT_EQ(turing::DialogPlace(QRect(1920, 30, 1280, 994), QSize(600, 400)), QPoint(1920 + 340, 30 + 198));
}

// The toolkit's own open dialog, answered by a user: the first time with a
// typed name of a missing file, the second time looked at and cancelled.
TEST_F(WindowTest, RealOpenDialogListsNoTypesShowsTheFullPathAndStandsAsDesigned) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    turing::SystemDialogs system;
    const auto whenUp = [](const std::function<void(QFileDialog&)>& act) {
        QTimer::singleShot(100, [act] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    };

    const QString typed = QDir::current().filePath("missing.mt");
    whenUp([&typed](QFileDialog& dialog) {
        auto* nameEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
        nameEdit->setText(typed);
        QTest::keyClick(nameEdit, Qt::Key_Return);
    });
    const std::optional<QString> chosen = system.chooseProgramFile(&window, QString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, typed);

    QString shownName;
    int types = -1;
    QRect frame;
    whenUp([&](QFileDialog& dialog) {
        shownName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        types = dialog.findChild<QComboBox*>("fileTypeCombo")->count();
        frame = dialog.frameGeometry();
        dialog.reject();
    });
    EXPECT_EQ(system.chooseProgramFile(&window, *chosen), std::nullopt);
    EXPECT_EQ(shownName, typed);
    EXPECT_EQ(types, 0);
    EXPECT_EQ(frame.topLeft(), turing::DialogPlace(window.screen()->availableGeometry(), frame.size()));
    // The dialog's history, folder and columns were kept in memory only.
    EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").allKeys().join(' ').toStdString(), "");
}

// A dialog that wants more than the screen has is cut down to the screen's
// free area, its frame included, and then placed as any other.
TEST_F(WindowTest, DialogLargerThanTheScreenIsFittedIntoIt) {
    TForm1& window = openShown();
    const QRect available = window.screen()->availableGeometry();
    QDialog dialog(&window);
    dialog.setMinimumSize(available.size() + QSize(200, 100));
    const turing::DialogPlacement placement(&dialog, &window);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.topLeft(), turing::DialogPlace(available, frame.size()));
}
