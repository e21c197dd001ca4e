#pragma once

#include <QString>

class QWidget;

namespace turing {

class ShellDialogs;

// The load button's open dialog. It keeps the last confirmed file name, which
// is also the initial name the next time; a cancel leaves it as it was.
class OpenDialog {
public:
    explicit OpenDialog(ShellDialogs& dialogs) : dialogs_(dialogs) {}

    // Shows the dialog; true when the user confirmed a choice.
    bool Execute(QWidget* owner);

    const QString& FileName() const { return fileName_; }

private:
    ShellDialogs& dialogs_;
    QString fileName_;
};

}  // namespace turing
