/*
 * Judges by environment variables alone; no connection is tried, so a true result does not prove
 * that the display works.
 */
#include "ui/DisplayCheck.h"

#include <cstdlib>

namespace turing {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

}  // namespace

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"); }

const char* const kNoDisplayMessage =
    "turing: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "To run it without a screen, start it under a virtual X server, in the folder that holds prg1.mt:\n"
    "    xvfb-run -a -s \"-screen 0 1024x768x24\" /path/to/turing\n";

}  // namespace turing
