#include "form/RunAtEdge.h"

#include <exception>

#include "form/ErrorBoxText.h"

namespace turing::form {

std::optional<std::string> RunAtEdge(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        return ErrorBoxText(error.what());
    } catch (...) {
        return ErrorBoxText("Unknown error");
    }
    return std::nullopt;
}

}  // namespace turing::form
