#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <optional>

#include "ui/ApplicationTitle.h"
#include "ui/CommandLine.h"
#include "ui/DisplayCheck.h"
#include "ui/MainForm.h"
#include "ui/ShellDialogs.h"
#include "ui/TapeFont.h"
#include "ui/WindowDestroyedWatch.h"
#include "ui/WindowPictures.h"

int main(int argc, char** argv) {
    using turing::WindowCommand;
    const WindowCommand command = turing::ParseWindowCommand({argv + 1, argv + argc});
    switch (command.action) {
    case WindowCommand::Action::Help: std::fputs(turing::kWindowUsage, stdout); return 0;
    case WindowCommand::Action::Version: std::puts("turing " TURING_VERSION); return 0;
    case WindowCommand::Action::Usage:
        std::fprintf(stderr, "turing: %s\nTry 'turing --help'.\n", command.problem.c_str());
        return 2;
    case WindowCommand::Action::Open: break;
    }
    // Without a display the toolkit would abort with a message of its own.
    std::optional<turing::DisplayCheck> display(std::in_place, turing::RunningProgramPath(argv[0]));
    if (!display->problem().empty()) {
        std::fputs(display->problem().c_str(), stderr);
        return 2;
    }

    // The toolkit reads none of the command line: it gets the program's name alone.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    display.reset();  // the toolkit holds its own connection now
    // The name a window manager groups the windows by (the class of
    // WM_CLASS), the same as the error boxes' title.
    QCoreApplication::setApplicationName(turing::kApplicationTitle);
    const QString fontNotice = turing::MissingFontNotice(QFontDatabase::families());
    if (!fontNotice.isEmpty()) std::fputs(qPrintable(fontNotice), stderr);
    application.setWindowIcon(turing::WindowIcon());

    turing::SystemDialogs dialogs;
    TForm1 Form1(dialogs, turing::kApplicationTitle, nullptr, command.startupProgram);
    Form1.show();
    const turing::WindowDestroyedWatch destroyedWatch(Form1);
    // Closing the window (Exit, the close box), or its destruction by the
    // window system, ends the loop and the program.
    return application.exec();
}
