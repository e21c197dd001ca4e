#pragma once

#include <string>
#include <string_view>

struct xcb_connection_t;

namespace turing {

// Whether the toolkit has somewhere to show the window. An X display is
// opened here, so a display that is named but cannot be reached is told
// apart before the toolkit would abort on it; another platform chosen by
// hand (QT_QPA_PLATFORM) or a Wayland display is trusted. The connection is
// held while the check lives: an X server with no client left resets
// itself, and a client that comes during the reset is turned away, so the
// check is to end only once the toolkit has a connection of its own.
class DisplayCheck {
public:
    // `program` is the path the hint tells to run.
    explicit DisplayCheck(std::string_view program);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when there is a display; otherwise what to tell the user.
    const std::string& problem() const { return problem_; }

private:
    xcb_connection_t* connection_ = nullptr;
    std::string problem_;
};

// The running program's own file, as the system knows it, or `invoked`
// (its name as started) where the system does not tell it.
std::string RunningProgramPath(std::string_view invoked);

}  // namespace turing
