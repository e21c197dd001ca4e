#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace turing {

// Where the open dialog stands: centred horizontally on the screen's free
// area, with one third of the free height above it and two thirds below.
QPoint DialogPlace(const QRect& available, const QSize& frame);

// While it lives, moves `dialog` to DialogPlace on the screen of `owner` (or
// the dialog's own screen) each time it is shown. A desktop's native dialog
// shows no widget of its own and keeps its own placement.
class DialogPlacement : public QObject {
public:
    DialogPlacement(QWidget* dialog, const QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    const QWidget* owner_;
};

}  // namespace turing
