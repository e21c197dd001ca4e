#pragma once

#include <string>
#include <string_view>

namespace turing::form {

// The error box's text for a failure message (code page 1251 bytes): a period
// is appended when the message is not empty and its last byte is above the
// period itself. A message ending in a period, a space, a parenthesis, a
// comma, a hyphen and the like stays as it is.
std::string ErrorBoxText(std::string_view message);

}  // namespace turing::form
