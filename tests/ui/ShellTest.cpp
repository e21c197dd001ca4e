#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <stdexcept>

#include "tests/ui/WindowFixture.h"
#include "ui/CommandLine.h"
#include "ui/HandlerEdge.h"
#include "ui/ScreenPlacement.h"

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

// Runs the program with `args` and the environment changed by `set` (an
// empty value removes the variable); its exit code and its two outputs.
struct Finished {
    int code;
    QString out;
    QString err;
};
Finished RunProgram(const QStringList& args, const std::vector<std::pair<QString, QString>>& set) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : set) {
        if (value.isEmpty()) environment.remove(name);
        else environment.insert(name, value);
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TURING_EXECUTABLE), args);
    EXPECT_TRUE(program.waitForFinished(10000));
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

// A display that is not set, or set and unreachable, ends the program with 2
// and the Xvfb hint before the toolkit could abort on it; the hint names the
// program's own file.
TEST(DisplayCheckTest, WithoutAReachableDisplayTheProgramSaysHowToUseXvfb) {
    const QString hint = "    xvfb-run -a -s \"-screen 0 1024x768x24\" " +
                         QFileInfo(QStringLiteral(TURING_EXECUTABLE)).canonicalFilePath() + "\n";
    const struct {
        const char* display;
        const char* platform;
        const char* reason;
    } cases[] = {
        {"", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "xcb", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {":65000", "", "the X display :65000 cannot be opened"},  // xvfb-run -a takes :99 and up
        {"/nonexistent/socket:0", "xcb", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const Finished run =
            RunProgram({}, {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", c.platform}});
        EXPECT_EQ(run.code, 2) << c.display << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(hint)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
}

// --help and --version answer without a display; a wrong command line is
// told and ends with 2, the toolkit's own options among its faults.
TEST(CommandLineTest, HelpVersionAndMistakesNeedNoDisplay) {
    const struct {
        QStringList args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "usage: turing [FILE]", ""},
        {{"prg1.mt", "-h"}, 0, "usage: turing [FILE]", ""},
        {{"--version"}, 0, "turing 1.0\n", ""},
        {{"-platform", "offscreen"}, 2, "", "turing: unknown option '-platform'"},
        {{"a.mt", "b.mt"}, 2, "", "turing: more than one FILE given"},
    };
    for (const auto& c : cases) {
        const Finished run = RunProgram(c.args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << args;
        EXPECT_TRUE(run.out.toStdString().starts_with(c.out)) << args << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.toStdString().starts_with(c.err)) << args << ": " << run.err.toStdString();
    }
}

TEST(CommandLineTest, OneFileTakesThePlaceOfPrg1AndADoubleDashEndsTheOptions) {
    using Action = turing::WindowCommand::Action;
    const struct {
        std::vector<std::string> args;
        Action action;
        const char* program;
    } cases[] = {
        {{}, Action::Open, "prg1.mt"},
        {{"/tmp/a b.mt"}, Action::Open, "/tmp/a b.mt"},
        {{"--", "--help"}, Action::Open, "--help"},
        {{"-"}, Action::Open, "-"},
        {{"--", "a.mt", "b.mt"}, Action::Usage, "a.mt"},
    };
    for (const auto& c : cases) {
        const turing::WindowCommand command = turing::ParseWindowCommand(c.args);
        EXPECT_EQ(command.action, c.action) << c.program;
        EXPECT_EQ(command.startupProgram, c.program);
    }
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

// The main window's frame of 539 x 316 designed at 211, 163, on screens as
// the toolkit sees them at a scale: a logical area and its pixel ratio.
TEST(WindowPlaceTest, KeptWhereItFitsMovedTheLeastWhereNotCentredWhereItCannot) {
    const QPoint designed(211, 163);
    const struct {
        QRect available;
        QSize frame;
        qreal ratio;
        QPoint place;
    } cases[] = {
        {QRect(0, 0, 1024, 768), QSize(539, 316), 1, designed},
        {QRect(0, 0, 750, 479), QSize(539, 316), 1, designed},  // touches both edges
        {QRect(0, 0, 749, 478), QSize(539, 316), 1, QPoint(210, 162)},
        {QRect(0, 24, 1024, 744), QSize(539, 316), 1, designed},              // a panel above
        {QRect(0, 200, 1024, 568), QSize(539, 316), 1, QPoint(211, 200)},     // a tall panel above
        {QRect(1024, 0, 1920, 1080), QSize(539, 316), 1, QPoint(1024, 163)},  // the second screen
        {QRect(0, 0, 683, 512), QSize(537, 293), 1.5, QPoint(145, 163)},      // 1024 x 768 at 1.5
        {QRect(0, 0, 512, 384), QSize(537, 293), 2, QPoint(-12, 91)},         // 1024 x 768 at 2
        {QRect(0, 0, 960, 540), QSize(537, 293), 2, designed},                // 1920 x 1080 at 2
        {QRect(0, 0, 400, 200), QSize(537, 293), 1, QPoint(-68, -46)},        // fits along no side
    };
    for (const auto& c : cases) {
        const QPoint place = turing::WindowPlace(c.available, c.frame, designed, c.ratio);
        EXPECT_EQ(place, c.place) << c.available.width() << "x" << c.available.height() << " at " << c.ratio;
    }
}

// Along each side the frame is longer than the free area, the longest frame
// whose length in the screen's pixels, as the toolkit rounds it, fits.
TEST(FittingFrameTest, CutDownAlongTheSidesThatDoNotFitTheScreensPixels) {
    const struct {
        QRect available;
        QSize frame;
        qreal ratio;
        QSize fitting;
    } cases[] = {
        {QRect(0, 0, 1024, 768), QSize(539, 316), 1, QSize(539, 316)},
        {QRect(0, 0, 512, 384), QSize(539, 306), 2, QSize(512, 306)},    // 1024 x 768 at 2
        {QRect(0, 0, 482, 384), QSize(539, 306), 2, QSize(482, 306)},    // beside a 60-pixel panel
        {QRect(0, 0, 683, 512), QSize(700, 600), 1.5, QSize(682, 512)},  // 683 would round to 1025
        {QRect(0, 0, 643, 512), QSize(700, 300), 1.5, QSize(642, 300)},  // 964 pixels beside the panel
        {QRect(0, 24, 400, 200), QSize(539, 316), 1, QSize(400, 200)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(turing::FittingFrame(c.available, c.frame, c.ratio), c.fitting)
            << c.available.width() << "x" << c.available.height() << " at " << c.ratio;
    }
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
    QStringList cutColumns;
    whenUp([&](QFileDialog& dialog) {
        shownName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        types = dialog.findChild<QComboBox*>("fileTypeCombo")->count();
        frame = dialog.frameGeometry();
        // The name, size, type and date of prg1.mt are shown whole, beside each other.
        const QTreeView* list = dialog.findChild<QTreeView*>("treeView");
        const QAbstractItemView* view = list;  // where the content's width is public
        for (int column = 0; column < list->header()->count(); ++column)
            if (list->columnWidth(column) < view->sizeHintForColumn(column)) cutColumns << QString::number(column);
        if (list->header()->length() > list->viewport()->width()) cutColumns << "beyond the list";
        dialog.reject();
    });
    EXPECT_EQ(system.chooseProgramFile(&window, *chosen), std::nullopt);
    EXPECT_EQ(shownName, typed);
    EXPECT_EQ(types, 0);
    EXPECT_EQ(cutColumns.join(' ').toStdString(), "");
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
