#include "ui/ScreenPlacement.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace turing {

namespace {

// The toolkit's rounding of a logical length or place to the screen's pixels.
int Native(int logical, qreal ratio) { return qRound(logical * ratio); }

// The room of `room` logical pixels in the screen's own: the toolkit rounded
// the screen's pixels when it made them logical, so they are cut down to
// whole ones.
int NativeRoom(int room, qreal ratio) { return static_cast<int>(std::floor(room * ratio + 1e-9)); }

// The longest logical length whose rounding to the screen's pixels stays
// within `nativeRoom`.
int LongestWithin(int nativeRoom, qreal ratio) {
    return static_cast<int>(std::ceil((nativeRoom + 0.5) / ratio - 1e-9)) - 1;
}

// The start of a span of `length` on [start, start + room): `designed` moved
// the least that keeps the span inside, or the centre when it is too long.
int FitSpan(int start, int room, int length, int designed, qreal ratio) {
    const int nativeStart = Native(start, ratio);
    const int nativeRoom = NativeRoom(room, ratio);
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

QSize FittingFrame(const QRect& available, const QSize& frame, qreal ratio) {
    return {std::min(frame.width(), LongestWithin(NativeRoom(available.width(), ratio), ratio)),
            std::min(frame.height(), LongestWithin(NativeRoom(available.height(), ratio), ratio))};
}

ScreenPlacement::ScreenPlacement(QWidget* window, const QWidget* owner, Place place)
    : window_(window), owner_(owner), place_(std::move(place)), extents_(*window, [this] {
          QMetaObject::invokeMethod(
              this, [this] { placeIfFrameChanged(); }, Qt::QueuedConnection);
      }) {
    window->installEventFilter(this);
}

std::optional<ScreenPlacement::Frame> ScreenPlacement::frame(qreal ratio) const {
    if (const std::optional<QMargins> told = extents_.read()) {
        // Each side rounded up to whole logical pixels, so the frame stays
        // within what the client's place and size leave it.
        const auto side = [ratio](int native) { return static_cast<int>(std::ceil(native / ratio - 1e-9)); };
        return Frame{QPoint(side(told->left()), side(told->top())),
                     QSize(side(told->left()) + side(told->right()), side(told->top()) + side(told->bottom()))};
    }
    const QRect client = window_->geometry();
    const QRect whole = window_->frameGeometry();
    const QPoint offset = client.topLeft() - whole.topLeft();
    const QSize margins = whole.size() - client.size();
    if (offset.x() < 0 || offset.y() < 0 || margins.width() < 0 || margins.height() < 0) return std::nullopt;
    return Frame{offset, margins};
}

const QScreen* ScreenPlacement::screen() const { return owner_ ? owner_->screen() : window_->screen(); }

void ScreenPlacement::fit(const QRect& available, const QSize& margins, qreal ratio) {
    // A window's size is that of its client area.
    const auto fitting = [&](QSize size) { return FittingFrame(available, size + margins, ratio) - margins; };
    QSize size = fitting(wanted_);
    if (const auto* scrolling = qobject_cast<const QAbstractScrollArea*>(window_)) {
        const int bar = scrolling->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrolling);
        QSize roomier = wanted_;
        if (size.width() < wanted_.width()) roomier.rheight() += bar;
        if (size.height() < wanted_.height()) roomier.rwidth() += bar;
        size = fitting(roomier);
    }
    if (size == window_->size()) return;
    // A dialog may want more than a small or scaled screen has: the screen
    // wins, so its buttons stay within reach.
    window_->setMinimumSize(window_->minimumSize().boundedTo(size));
    window_->resize(size);
}

void ScreenPlacement::place() {
    const QScreen* screen = this->screen();
    const QRect available = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    placedFrame_ = frame(ratio).value_or(Frame{});
    fit(available, placedFrame_.margins, ratio);
    const QPoint at = place_(available, window_->size() + placedFrame_.margins, ratio);
    // Placed by its client area, which a manager puts where it is asked; the
    // toolkit would place the frame by the frame as it last read it.
    window_->setGeometry(QRect(at + placedFrame_.offset, window_->size()));
}

void ScreenPlacement::placeIfFrameChanged() {
    if (!window_->isVisible() || !wanted_.isValid()) return;
    const std::optional<Frame> now = frame(screen()->devicePixelRatio());
    if (now && *now != placedFrame_) place();
}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    // A window manager frames the shown window after it is shown: it is
    // placed again once the frame is known, which it is when the manager
    // tells it (FrameExtents) or, where it does not, when the frame moves the
    // window or, on a slow start, when it is first activated or entered.
    switch (event->type()) {
    case QEvent::Show:
        if (!wanted_.isValid()) wanted_ = window_->size();
        place();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Enter: placeIfFrameChanged(); break;
    default: break;
    }
    return false;
}

DialogPlacement::DialogPlacement(QWidget* dialog, const QWidget* owner)
    : ScreenPlacement(dialog, owner,
                      [](const QRect& available, const QSize& frame, qreal) { return DialogPlace(available, frame); }) {
}

}  // namespace turing
