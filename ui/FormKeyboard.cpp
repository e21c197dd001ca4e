/*
 * Handles key presses and the default-button frame for a fixed list of controls. An event filter
 * on each control hands key presses to handleKey, which moves the focus, clicks a button, swallows
 * the key or leaves it to the control. Focus changes reach followFocus by a separate signal, so
 * the frame also follows focus moved by the mouse or by code.
 */
#include "ui/FormKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace turing {

namespace {

// Visibility is asked relative to the window, so a control can qualify before the window itself is
// shown.
bool CanTakeFocus(const QWidget* control) { return control->isVisibleTo(control->window()) && control->isEnabled(); }

bool IsTabStop(const QWidget* control) { return (control->focusPolicy() & Qt::TabFocus) != 0; }

}  // namespace

FormKeyboard::FormKeyboard(QList<QWidget*> controls, QPushButton* defaultButton)
    : controls_(std::move(controls)), defaultButton_(defaultButton) {
    for (QWidget* control : controls_) {
        control->installEventFilter(this);
        // The frame is set here alone, not by the buttons' own focus handling.
        if (auto* button = qobject_cast<QPushButton*>(control)) button->setAutoDefault(false);
    }
    // No focus change has been reported yet, so the frame starts on the default button.
    followFocus(nullptr);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

bool FormKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    return handleKey(static_cast<QWidget*>(watched), static_cast<const QKeyEvent&>(*event));
}

bool FormKeyboard::handleKey(QWidget* focused, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOrAlt = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    auto* button = qobject_cast<QPushButton*>(focused);
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!ctrlOrAlt) {
            // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both mean backward.
            const bool backward = key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
            moveFocus(focused, !backward, true);
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // A tab stop that is no button (the list) moves its own selection.
        if (!button && IsTabStop(focused)) return false;
        moveFocus(focused, key.key() == Qt::Key_Right || key.key() == Qt::Key_Down, false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return true;
        (button ? button : defaultButton_)->click();
        return true;
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

void FormKeyboard::moveFocus(QWidget* from, bool forward, bool tabStopsOnly) {
    const qsizetype count = controls_.size();
    const qsizetype start = controls_.indexOf(from);
    // The last step comes back to the starting control; if no candidate qualifies, the focus stays
    // where it is.
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype offset = forward ? step : -step;
        // The % operator keeps the sign of its left operand, so count is added before the second
        // one: one step back from index 0 of 5 gives -1, then (-1 + 5) % 5 = 4, the last control.
        QWidget* candidate = controls_[((start + offset) % count + count) % count];
        if (CanTakeFocus(candidate) && (!tabStopsOnly || IsTabStop(candidate))) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void FormKeyboard::followFocus(QWidget* now) {
    auto* focusedButton = qobject_cast<QPushButton*>(now);
    // A focused button outside the watched list counts as none, so the frame goes back to the
    // default button.
    if (!controls_.contains(now)) focusedButton = nullptr;
    QPushButton* framed = focusedButton ? focusedButton : defaultButton_;
    for (QWidget* control : controls_) {
        if (auto* button = qobject_cast<QPushButton*>(control)) button->setDefault(button == framed);
    }
}

}  // namespace turing
