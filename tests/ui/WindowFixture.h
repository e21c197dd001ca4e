#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/MainForm.h"
#include "ui/PictureImage.h"
#include "ui/ShellDialogs.h"
#include "ui/TextLabel.h"

// Answers the open dialog and the error box as a user would, and records them.
class ScriptedDialogs : public turing::ShellDialogs {
public:
    struct Box {
        QString caption;
        QString text;
        bool ownerShown;
    };

    std::optional<QString> chooseProgramFile(QWidget*, const QString& initialName) override {
        initialNames.push_back(initialName);
        if (whileDialogUp) whileDialogUp();
        if (answers.empty()) return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void showError(QWidget* owner, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text, owner && owner->isVisible()});
        if (whileBoxUp) whileBoxUp();
    }

    std::deque<QString> answers;        // confirmed choices; none left: the user cancels
    std::vector<QString> initialNames;  // one per opening of the dialog
    std::vector<Box> boxes;
    std::function<void()> whileDialogUp;  // what the modal loop delivers meanwhile
    std::function<void()> whileBoxUp;
};

// A program of two rules on the tape "abba": the first step moves the head
// (L: HeadPos + 1), the second writes x and goes to state 0.
inline const char kMovingProgram[] =
    "moves once, writes, halts\r\n"
    "abba\r\n"
    "\r\n"
    "2\r\n"
    "2\r\n"
    "1 a L 1\r\n"
    "1 b x 0\r\n";

// Ends a test's event loop with code 1 should the window fail to end it.
inline std::unique_ptr<QTimer> ExitGuard() {
    auto guard = std::make_unique<QTimer>();
    guard->setSingleShot(true);
    QObject::connect(guard.get(), &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard->start(30000);
    return guard;
}

inline const QString kTitle = QStringLiteral("Turing");

// Runs each test in a fresh working folder, where the window looks for prg1.mt.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }

    void TearDown() override {
        form.reset();
        QDir::setCurrent(previousFolder_);
    }

    QString writeProgram(const QString& name, const QByteArray& content) {
        QString path = QDir(folder_.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    // Creates the window; ticks are then given by tick(), not by the clock.
    TForm1& open() {
        form = std::make_unique<TForm1>(dialogs, kTitle);
        form->Timer1->stop();
        return *form;
    }

    TForm1& openShown() {
        open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) form->Timer1Timer();
    }

    QStringList ruleLines() const {
        QStringList lines;
        for (int row = 0; row < form->ListBox1->count(); ++row) lines << form->ListBox1->item(row)->text();
        return lines;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

private:
    QTemporaryDir folder_;
    QString previousFolder_;
};
