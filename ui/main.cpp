#include <QApplication>
#include <cstdio>

#include "ApplicationTitle.h"
#include "DisplayCheck.h"
#include "MainForm.h"
#include "ShellDialogs.h"
#include "WindowPictures.h"

int main(int argc, char** argv) {
    // Without a display the toolkit would abort with a message of its own.
    if (!turing::HasDisplay()) {
        std::fputs(turing::kNoDisplayMessage, stderr);
        return 2;
    }

    QApplication application(argc, argv);
    application.setWindowIcon(turing::WindowIcon());
    const QString title = turing::ApplicationTitle(QCoreApplication::applicationFilePath());

    turing::SystemDialogs dialogs;
    TForm1 Form1(dialogs, title);
    Form1.show();
    // Closing the window (Exit, the close box) ends the loop and the program.
    return application.exec();
}
