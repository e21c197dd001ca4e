#pragma once

#include <functional>
#include <string>

namespace turing::pictures {

// Lays out DOT text with Graphviz and renders it into `drawing` in `format`
// ("svg", "png", "pdf"). With `maxSide`, a layout larger than that many
// pixels a side (at 96 dpi) is not drawn. A graph whose layout may take long
// is announced first: `note` hears one line, without its end. Graphviz is loaded only here, when a
// diagram is drawn, so that runs without one do not pay for loading it.
// The drawing is made in a child process. Returns an error message, empty on
// success; throws DiagramDrawingFailed when that process ends without an
// answer (a crash or an abort inside Graphviz or the libraries under it).
std::string RenderWithGraphviz(const std::string& dot, const char* format, int maxSide, std::string& drawing,
                               const std::function<void(const std::string&)>& note);

}  // namespace turing::pictures
