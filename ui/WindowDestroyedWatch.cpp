/*
 * Listens to the raw XCB events of the application for as long as the object lives, and ends the
 * event loop when the watched window is reported destroyed. The application object must exist
 * before it and outlive it, as must the window.
 */
#include "ui/WindowDestroyedWatch.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QWidget>

namespace turing {

WindowDestroyedWatch::WindowDestroyedWatch(const QWidget& window) : window_(window) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedWatch::~WindowDestroyedWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only tells that another client sent the event.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId only reads the current handle, whereas winId could create a native window
    // here.
    if (destroyed->window == window_.internalWinId()) QCoreApplication::exit(0);
    // Returning false lets the toolkit process the event too.
    return false;
}

}  // namespace turing
