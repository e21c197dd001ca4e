#include "ui/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace turing {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool CanOpenX() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

std::string Hint(std::string_view reason) {
    return "turing: no display to open the window on (" + std::string(reason) +
           ").\n"
           "To run it without a screen, start it under a virtual X server, in the folder that holds prg1.mt:\n"
           "    xvfb-run -a -s \"-screen 0 1024x768x24\" /path/to/turing\n";
}

}  // namespace

std::string DisplayProblem() {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    const std::string_view display = Variable("DISPLAY");
    if (!platform.empty() && !platform.starts_with("xcb")) return {};
    if (!display.empty()) {
        if (CanOpenX()) return {};
        return Hint("the X display " + std::string(display) + " cannot be opened");
    }
    if (platform.empty() && !Variable("WAYLAND_DISPLAY").empty()) return {};
    return Hint("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace turing
