#pragma once

#include <QList>
#include <QObject>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace turing {

// The window's keyboard, watching every control that can hold the focus:
// - Tab and Shift+Tab cycle through the tab stops; with Ctrl or Alt nothing.
// - On a button or a control that is no tab stop (the panel), the arrow keys
//   move the focus like Tab, through every control that can take it; in the
//   list they move the selection.
// - Enter presses the focused button, or the default button when the focus
//   is on no button; with Shift, Ctrl or Alt it presses nothing.
// - Space is the button's own; Esc does nothing.
// The default-button frame marks the focused button, or the default button
// while no button has the focus.
class FormKeyboard : public QObject {
public:
    // `controls` in tab order; `defaultButton` is one of them. The owner must
    // destroy it before any of the controls.
    FormKeyboard(QList<QWidget*> controls, QPushButton* defaultButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QWidget* focused, const QKeyEvent& key);
    void moveFocus(QWidget* from, bool forward, bool tabStopsOnly);
    void followFocus(QWidget* now);

    QList<QWidget*> controls_;
    QPushButton* defaultButton_;
};

}  // namespace turing
