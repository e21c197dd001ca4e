#pragma once

#include <string>

namespace turing::runner {

// Lays out DOT text with Graphviz's dot engine and renders it to `path` in
// `format` ("svg", "png", "pdf"). Graphviz is loaded only here, when a
// diagram is drawn, so that runs without one do not pay for loading it.
// Returns an error message, empty on success.
std::string RenderWithGraphviz(const std::string& dot, const char* format, const std::string& path);

}  // namespace turing::runner
