#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace turing {

// The frame an X window manager puts around a window, as the manager tells
// it (_NET_FRAME_EXTENTS). The toolkit reads the frame by itself too, but
// may read a half-built one on a slow start and keep it until the window
// next moves; the manager's word is right once it is given.
class FrameExtents : public QAbstractNativeEventFilter {
public:
    // `changed` is called each time the manager tells the frame of `window`,
    // before the toolkit handles the news.
    FrameExtents(const QWidget& window, std::function<void()> changed);
    ~FrameExtents() override;
    FrameExtents(const FrameExtents&) = delete;
    FrameExtents& operator=(const FrameExtents&) = delete;

    // Left, top, right and bottom in the screen's pixels; none without an X
    // display or before the manager has told them.
    std::optional<QMargins> read() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> changed_;
    unsigned int atom_ = 0;  // _NET_FRAME_EXTENTS; 0 without an X display
};

}  // namespace turing
