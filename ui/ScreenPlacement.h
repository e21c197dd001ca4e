#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "ui/FrameExtents.h"

class QScreen;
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

// A frame cut down, along each side it is longer than the screen's free
// area, to the longest that fits it in the screen's own pixels.
QSize FittingFrame(const QRect& available, const QSize& frame, qreal ratio);

// While it lives, places `window` on the free area of the screen of `owner`
// (or the window's own screen) by `place` each time it is shown, the frame
// included, and again whenever a window manager's frame comes to be known or
// changes. A window whose size when first shown does not fit that area is
// first cut down to it (FittingFrame); a scroll area cut along one side is
// given the room of its scroll bar along the other where there is any, so it
// scrolls along the cut side alone.
class ScreenPlacement : public QObject {
public:
    using Place = std::function<QPoint(const QRect& available, const QSize& frame, qreal ratio)>;
    ScreenPlacement(QWidget* window, const QWidget* owner, Place place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame around the client area in logical pixels: where the client
    // stands in it, and its share of the size.
    struct Frame {
        QPoint offset;
        QSize margins;
        bool operator==(const Frame&) const = default;
    };
    // None while the toolkit's frame reads empty, as it may while reframing.
    std::optional<Frame> frame(qreal ratio) const;
    const QScreen* screen() const;
    void placeIfFrameChanged();
    void place();
    void fit(const QRect& available, const QSize& margins, qreal ratio);

    QWidget* window_;
    const QWidget* owner_;
    Place place_;
    FrameExtents extents_;
    QSize wanted_;       // the window's size when first shown
    Frame placedFrame_;  // the frame when last placed
};

// The open dialog: fitted into the screen and placed by DialogPlace.
class DialogPlacement : public ScreenPlacement {
public:
    DialogPlacement(QWidget* dialog, const QWidget* owner);
};

}  // namespace turing
