#pragma once

#include <functional>
#include <optional>
#include <string>

namespace turing::form {

// The edge of every event handler: runs the handler and stops whatever it
// throws, which becomes the error box's text (code page 1251 bytes); an
// exception that is no std::exception reads "Unknown error". Nothing when the
// handler returns. Each front end shows the text in its own way.
std::optional<std::string> RunAtEdge(const std::function<void()>& handler);

}  // namespace turing::form
