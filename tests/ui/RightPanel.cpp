// A desktop panel for the placement tests: a dock window of WIDTH pixels
// along the right edge of the screen, from top to bottom, that reserves its
// strip of the screen (_NET_WM_STRUT_PARTIAL), as a task bar does. A window
// manager then leaves that strip out of the free area it tells its clients.
// It stays until it is killed.
// usage: right_panel WIDTH

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

template <typename Value, std::size_t count>
void SetProperty(xcb_connection_t* connection, xcb_window_t window, std::string_view name, xcb_atom_t type,
                 const std::array<Value, count>& values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, name), type, 32,
                        static_cast<uint32_t>(count), values.data());
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc == 2 ? std::atoi(argv[1]) : 0;
    if (width <= 0) {
        std::fputs("usage: right_panel WIDTH\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("right_panel: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto panelWidth = static_cast<uint32_t>(width);
    const uint32_t left = screen->width_in_pixels - panelWidth;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::array<uint32_t, 1> background = {screen->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(left), 0,
                      static_cast<uint16_t>(panelWidth), screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, background.data());

    SetProperty(connection, window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM,
                std::array<xcb_atom_t, 1>{Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK")});
    // Left, right, top, bottom; then the start and end of each along its edge.
    const uint32_t bottomRow = screen->height_in_pixels - 1u;
    SetProperty(connection, window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                std::array<uint32_t, 12>{0, panelWidth, 0, 0, 0, 0, 0, bottomRow, 0, 0, 0, 0});
    SetProperty(connection, window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, std::array<uint32_t, 4>{0, panelWidth, 0, 0});
    // Its place and size are the user's (USPosition, USSize, PPosition, PSize):
    // a manager puts it where it asks, not where the manager would.
    std::array<uint32_t, 18> hints{};
    hints[0] = 1 | 2 | 4 | 8;
    hints[1] = left;
    hints[3] = panelWidth;
    hints[4] = screen->height_in_pixels;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    xcb_map_window(connection, window);
    xcb_flush(connection);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    xcb_disconnect(connection);
    return 0;
}
