#pragma once

#include <string>

namespace turing {

// Empty when the toolkit has somewhere to show the window; otherwise what to
// tell the user. An X display is opened and closed here, so a display that
// is named but cannot be reached is told apart before the toolkit would
// abort on it. Another platform chosen by hand (QT_QPA_PLATFORM) or a
// Wayland display is trusted.
std::string DisplayProblem();

}  // namespace turing
