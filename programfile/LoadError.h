#pragma once

#include <stdexcept>
#include <string>

namespace turing {

// A failed load: the message the error box shows, and the input/output code
// behind it (0 for failures that carry none, like "Range check error").
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace turing
