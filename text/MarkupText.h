#pragma once

#include <string>

namespace turing::text {

// Text for XML or HTML, in an element or an attribute in double quotes:
// & < > " as entities, every other byte as it is.
std::string MarkupText(const std::string& text);

}  // namespace turing::text
