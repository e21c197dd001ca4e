#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "pictures/Diagram.h"

namespace turing::pictures {

// The largest PNG or PDF drawn, in pixels a side at 96 dpi: a larger one
// takes minutes and gigabytes to draw and is of no use as a picture.
constexpr int kMaxDiagramSide = 8000;

// The drawing of a diagram ended without an answer; the message says how.
class DiagramDrawingFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the diagram whole or not at all; SVG, PNG and PDF are laid out and
// drawn by Graphviz, a PNG or PDF only up to kMaxDiagramSide. A layout that
// may take long is announced to `note`, a line without its end. Returns an error message, empty on
// success; throws DiagramDrawingFailed when Graphviz crashed or aborted.
std::string WriteDiagram(const std::string& dot, DiagramFormat format, const std::string& path,
                         const std::function<void(const std::string&)>& note = {});

}  // namespace turing::pictures
