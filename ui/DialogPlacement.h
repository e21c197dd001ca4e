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

// While it lives, fits `dialog` into the free area of the screen of `owner`
// (or the dialog's own screen) and moves it to DialogPlace, each time it is
// shown.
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
