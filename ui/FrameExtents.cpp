#include "ui/FrameExtents.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace turing {

namespace {

constexpr char kExtentsName[] = "_NET_FRAME_EXTENTS";

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The replies of the X client library are the caller's to free.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace

FrameExtents::FrameExtents(const QWidget& window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
    xcb_connection_t* connection = Connection();
    if (!connection) return;
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kExtentsName - 1, kExtentsName), nullptr));
    if (!reply) return;
    atom_ = reply->atom;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtents::~FrameExtents() {
    if (atom_ != 0) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<QMargins> FrameExtents::read() const {
    xcb_connection_t* connection = Connection();
    const auto window = static_cast<xcb_window_t>(window_.internalWinId());
    if (atom_ == 0 || !connection || window == 0) return std::nullopt;
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The property's order is left, right, top, bottom.
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

bool FrameExtents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only tells that another client sent the event.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom == atom_ && property->window == window_.internalWinId()) changed_();
    return false;
}

}  // namespace turing
