#include "ui/HandlerEdge.h"

#include <exception>

#include "ui/ErrorText.h"
#include "ui/ShellDialogs.h"
#include "ui/WindowText.h"

namespace turing {

HandlerEdge::HandlerEdge(ShellDialogs& dialogs, QString title) : dialogs_(dialogs), title_(std::move(title)) {}

void HandlerEdge::run(QWidget* owner, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        report(owner, WindowText(error.what()));
    } catch (...) {
        report(owner, QStringLiteral("Unknown error"));
    }
}

void HandlerEdge::report(QWidget* owner, const QString& message) noexcept {
    if (boxUp_) return;
    boxUp_ = true;
    try {
        dialogs_.showError(owner, title_, ErrorText(message));
    } catch (...) {
        // The box itself failed (out of memory, most likely); there is no
        // better place left to say so, and the event loop must not see it.
    }
    boxUp_ = false;
}

}  // namespace turing
