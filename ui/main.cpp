#include <QApplication>
#include <QFontDatabase>
#include <cstdio>

#include "ui/ApplicationTitle.h"
#include "ui/DisplayCheck.h"
#include "ui/MainForm.h"
#include "ui/ShellDialogs.h"
#include "ui/TapeFont.h"
#include "ui/WindowDestroyedWatch.h"
#include "ui/WindowPictures.h"

int main(int, char** argv) {
    // Without a display the toolkit would abort with a message of its own.
    if (!turing::HasDisplay()) {
        std::fputs(turing::kNoDisplayMessage, stderr);
        return 2;
    }

    // The program reads no command line: the toolkit gets the program's name alone.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    const QString fontNotice = turing::MissingFontNotice(QFontDatabase::families());
    if (!fontNotice.isEmpty()) std::fputs(qPrintable(fontNotice), stderr);
    application.setWindowIcon(turing::WindowIcon());
    const QString title = turing::ApplicationTitle(QCoreApplication::applicationFilePath());

    turing::SystemDialogs dialogs;
    TForm1 Form1(dialogs, title);
    Form1.show();
    const turing::WindowDestroyedWatch destroyedWatch(Form1);
    // Closing the window (Exit, the close box), or its destruction by the
    // window system, ends the loop and the program.
    return application.exec();
}
