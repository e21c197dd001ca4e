/*
 * Passes the stored name to the chooser and overwrites it only with a confirmed choice.
 */
#include "ui/OpenDialog.h"

#include "ui/ShellDialogs.h"

namespace turing {

bool OpenDialog::Execute(QWidget* owner) {
    const std::optional<QString> chosen = dialogs_.chooseProgramFile(owner, fileName_);
    if (!chosen) return false;
    fileName_ = *chosen;
    return true;
}

}  // namespace turing
