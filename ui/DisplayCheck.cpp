#include "ui/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace turing {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The path as a shell takes it: quoted when it holds more than the
// characters a path usually has.
std::string ShellWord(std::string_view path) {
    if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._+-") ==
        std::string_view::npos)
        return std::string(path);
    std::string quoted = "'";
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Hint(std::string_view reason, std::string_view program) {
    return "turing: no display to open the window on (" + std::string(reason) +
           ").\n"
           "To run it without a screen, start it under a virtual X server, in the folder that holds prg1.mt:\n"
           "    xvfb-run -a -s \"-screen 0 1024x768x24\" " +
           ShellWord(program) + "\n";
}

}  // namespace

DisplayCheck::DisplayCheck(std::string_view program) {
    const std::string_view platform = Variable("QT_QPA_PLATFORM");
    const std::string_view display = Variable("DISPLAY");
    if (!platform.empty() && !platform.starts_with("xcb")) return;
    if (!display.empty()) {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) == 0) return;
        problem_ = Hint("the X display " + std::string(display) + " cannot be opened", program);
        return;
    }
    if (platform.empty() && !Variable("WAYLAND_DISPLAY").empty()) return;
    problem_ = Hint("neither DISPLAY nor WAYLAND_DISPLAY is set", program);
}

DisplayCheck::~DisplayCheck() {
    if (connection_) xcb_disconnect(connection_);
}

std::string RunningProgramPath(std::string_view invoked) {
    std::error_code error;
    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(invoked) : own.string();
}

}  // namespace turing
