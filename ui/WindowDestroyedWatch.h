#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace turing {

// Ends the event loop with code 0 when the window system destroys `window`
// from outside (a tool or a desktop that kills windows), as closing it does:
// the toolkit itself would go on running with no window left.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyedWatch(const QWidget& window);
    ~WindowDestroyedWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
};

}  // namespace turing
