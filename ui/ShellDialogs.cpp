#include "ui/ShellDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTreeView>
#include <QWidget>

#include "ui/ScreenPlacement.h"

namespace turing {

namespace {

// A window not yet shown makes a poor parent: the box would be placed over
// nothing. Boxes raised during start-up stand on their own.
QWidget* ShownOrNone(QWidget* owner) { return owner && owner->isVisible() ? owner : nullptr; }

// What the open dialog's columns of size, type and date need beyond the
// toolkit's size of the dialog, with a name of twenty characters beside them.
constexpr int kWiderForColumns = 180;

}  // namespace

SystemDialogs::SystemDialogs() {
    // The toolkit's own dialogs on every desktop: a desktop's dialog stands
    // where it likes and records the chosen file in the user's history, and
    // merely making one, even if it is never shown, writes its settings.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The toolkit's dialog saves its history, last folder and column widths
    // to the user's settings when it closes. This program keeps none: the
    // settings go to a place that cannot exist, so they live in memory only.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::optional<QString> SystemDialogs::chooseProgramFile(QWidget* owner, const QString& initialName) {
    QFileDialog dialog(ShownOrNone(owner));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is accepted, also one of a file that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    // No filter: every file is listed, and the list of types stays empty.
    dialog.setNameFilters({});
    if (!initialName.isEmpty()) {
        dialog.selectFile(initialName);
        // The toolkit's own dialog would show the name alone; the initial
        // name is the full path.
        if (auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(initialName);
    }
    // At the toolkit's size the list cut its columns short: each is as wide
    // as what it shows, names included, and the dialog is wider by the room
    // they need. On a screen too small for that the placement cuts the
    // dialog down again, and the list scrolls across rather than cut a name.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        dialog.resize(dialog.width() + kWiderForColumns, dialog.height());
    }
    const DialogPlacement placement(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

void SystemDialogs::showError(QWidget* owner, const QString& caption, const QString& text) {
    // A held mouse button must not stay captured by a control behind the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    MakeErrorBox(ShownOrNone(owner), caption, text)->exec();
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    return box;
}

}  // namespace turing
