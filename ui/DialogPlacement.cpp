#include "ui/DialogPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace turing {

QPoint DialogPlace(const QRect& available, const QSize& frame) {
    const int freeWidth = available.width() - frame.width();
    const int freeHeight = available.height() - frame.height();
    return available.topLeft() + QPoint(freeWidth / 2, freeHeight / 3);
}

DialogPlacement::DialogPlacement(QWidget* dialog, const QWidget* owner) : dialog_(dialog), owner_(owner) {
    dialog->installEventFilter(this);
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Show) {
        const QScreen* screen = owner_ ? owner_->screen() : dialog_->screen();
        const QRect available = screen->availableGeometry();
        // A window's size is that of its client area, its position that of its frame.
        const QSize margins = dialog_->frameGeometry().size() - dialog_->size();
        const QSize fitting = dialog_->size().boundedTo(available.size() - margins);
        if (fitting != dialog_->size()) {
            // A dialog may want more than a small or scaled screen has: the
            // screen wins, so its buttons stay within reach.
            dialog_->setMinimumSize(dialog_->minimumSize().boundedTo(fitting));
            dialog_->resize(fitting);
        }
        dialog_->move(DialogPlace(available, dialog_->frameGeometry().size()));
    }
    return false;
}

}  // namespace turing
