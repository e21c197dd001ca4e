#pragma once

#include <string>
#include <string_view>

namespace turing::run {

// The text of the error box for a failure message: a period is appended when
// the message is not empty and its last byte is above the period itself.
inline std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
    return text;
}

}  // namespace turing::run
