#include "DialogPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace turing {

QPoint DialogPlace(const QRect& available, const QSize& frame) {
    const int freeWidth = available.width() - frame.width();
    const int freeHeight = available.height() - frame.height();
    return available.topLeft() + QPoint(freeWidth / 2, freeHeight / 3);
}

DialogPlacement::DialogPlacement(QWidget* dialog, const QWidget* owner)
    : dialog_(dialog), owner_(owner) {
    dialog->installEventFilter(this);
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_ && event->type() == QEvent::Show) {
        const QScreen* screen = owner_ ? owner_->screen() : dialog_->screen();
        // A window's position is that of its frame.
        dialog_->move(DialogPlace(screen->availableGeometry(), dialog_->frameGeometry().size()));
    }
    return false;
}

}  // namespace turing
