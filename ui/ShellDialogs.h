#pragma once

#include <QString>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace turing {

// The two modal waits of the shell: the open dialog and the error box. The
// window reaches them only through this seam, so tests can answer them.
class ShellDialogs {
public:
    virtual ~ShellDialogs() = default;

    // Shows the open dialog with `initialName` preselected. Returns the full
    // path of the confirmed choice, or nothing when the user cancels.
    virtual std::optional<QString> chooseProgramFile(QWidget* owner, const QString& initialName) = 0;

    // Shows the error box and returns when the user has closed it.
    virtual void showError(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// The toolkit's own dialog and message box, on every desktop. Once one is
// made, nothing the toolkit would remember is written to the user's settings.
class SystemDialogs : public ShellDialogs {
public:
    SystemDialogs();
    std::optional<QString> chooseProgramFile(QWidget* owner, const QString& initialName) override;
    void showError(QWidget* owner, const QString& caption, const QString& text) override;
};

// The error box as SystemDialogs shows it: stop icon, one OK button.
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption, const QString& text);

}  // namespace turing
