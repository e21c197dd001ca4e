#include "ui/ScreenPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace turing {

namespace {

// The toolkit's rounding of a logical length or place to the screen's pixels.
int Native(int logical, qreal ratio) { return qRound(logical * ratio); }

// The start of a span of `length` on [start, start + room): `designed` moved
// the least that keeps the span inside, or the centre when it is too long.
// The room in screen pixels is the logical room scaled and cut down to whole
// pixels: the toolkit rounded it when it made it logical.
int FitSpan(int start, int room, int length, int designed, qreal ratio) {
    const int nativeStart = Native(start, ratio);
    const int nativeRoom = static_cast<int>(std::floor(room * ratio + 1e-9));
    const int nativeLength = Native(length, ratio);
    if (nativeLength > nativeRoom) return start + (room - length) / 2;
    // The least and the greatest logical starts whose rounding stays inside.
    const int first = static_cast<int>(std::ceil((nativeStart - 0.5) / ratio));
    const qreal lastBound = (nativeStart + nativeRoom - nativeLength + 0.5) / ratio;
    const int last = std::max(first, static_cast<int>(std::ceil(lastBound)) - 1);
    return std::clamp(designed, first, last);
}

}  // namespace

QPoint DialogPlace(const QRect& available, const QSize& frame) {
    const int freeWidth = available.width() - frame.width();
    const int freeHeight = available.height() - frame.height();
    return available.topLeft() + QPoint(freeWidth / 2, freeHeight / 3);
}

QPoint WindowPlace(const QRect& available, const QSize& frame, QPoint designed, qreal ratio) {
    return {FitSpan(available.left(), available.width(), frame.width(), designed.x(), ratio),
            FitSpan(available.top(), available.height(), frame.height(), designed.y(), ratio)};
}

ScreenPlacement::ScreenPlacement(QWidget* window, const QWidget* owner, Place place, bool shrinkToFit)
    : window_(window), owner_(owner), place_(std::move(place)), shrinkToFit_(shrinkToFit) {
    window->installEventFilter(this);
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    // A window manager tells the frame only once it has framed the shown
    // window: the window is placed again with the frame known, which it is
    // when the frame moves it or, on a slow start, when it is first
    // activated or entered. While it reframes, the frame may read empty.
    const QEvent::Type type = event->type();
    const bool afterFraming =
        type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate || type == QEvent::Enter;
    if (type != QEvent::Show && !afterFraming) return false;
    const QSize margins = window_->frameGeometry().size() - window_->size();
    const bool framed = window_->isVisible() && margins.width() >= 0 && margins.height() >= 0;
    if (type == QEvent::Show || (framed && margins != placedMargins_)) {
        const QScreen* screen = owner_ ? owner_->screen() : window_->screen();
        const QRect available = screen->availableGeometry();
        // A window's size is that of its client area, its position that of its frame.
        const QSize fitting = window_->size().boundedTo(available.size() - margins);
        if (shrinkToFit_ && fitting != window_->size()) {
            // A dialog may want more than a small or scaled screen has: the
            // screen wins, so its buttons stay within reach.
            window_->setMinimumSize(window_->minimumSize().boundedTo(fitting));
            window_->resize(fitting);
        }
        placedMargins_ = margins;
        window_->move(place_(available, window_->frameGeometry().size(), screen->devicePixelRatio()));
    }
    return false;
}

DialogPlacement::DialogPlacement(QWidget* dialog, const QWidget* owner)
    : ScreenPlacement(
          dialog, owner,
          [](const QRect& available, const QSize& frame, qreal) { return DialogPlace(available, frame); }, true) {}

}  // namespace turing
