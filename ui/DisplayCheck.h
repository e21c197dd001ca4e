#pragma once

namespace turing {

// True when the toolkit has somewhere to show the window: an X or Wayland
// display, or a platform chosen by hand (QT_QPA_PLATFORM).
bool HasDisplay();

// What to tell a user who started the window without a display.
extern const char* const kNoDisplayMessage;

}  // namespace turing
