#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace turing {

// Where the open dialog stands: centred horizontally on the screen's free
// area, with one third of the free height above it and two thirds below.
QPoint DialogPlace(const QRect& available, const QSize& frame);

// Where the main window stands: at its designed place where its whole frame
// fits the screen's free area; otherwise moved the least that makes it fit,
// and centred along a side the frame is longer than. All is in logical
// pixels; the fit is checked in the screen's own pixels, `ratio` to one, as
// the toolkit rounds them.
QPoint WindowPlace(const QRect& available, const QSize& frame, QPoint designed, qreal ratio);

// While it lives, places `window` on the free area of the screen of `owner`
// (or the window's own screen) by `place` each time it is shown, the frame
// included, and again when a window manager's frame comes to be known. With
// `shrinkToFit` a window larger than that area is first cut down to it.
class ScreenPlacement : public QObject {
public:
    using Place = std::function<QPoint(const QRect& available, const QSize& frame, qreal ratio)>;
    ScreenPlacement(QWidget* window, const QWidget* owner, Place place, bool shrinkToFit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    const QWidget* owner_;
    Place place_;
    bool shrinkToFit_;
    QSize placedMargins_;  // the frame's share of the size when last placed
};

// The open dialog: fitted into the screen and placed by DialogPlace.
class DialogPlacement : public ScreenPlacement {
public:
    DialogPlacement(QWidget* dialog, const QWidget* owner);
};

}  // namespace turing
