#include "ui/HandlerEdge.h"

#include "form/RunAtEdge.h"
#include "ui/ShellDialogs.h"
#include "ui/WindowText.h"

namespace turing {

HandlerEdge::HandlerEdge(ShellDialogs& dialogs, QString title) : dialogs_(dialogs), title_(std::move(title)) {}

void HandlerEdge::run(QWidget* owner, const std::function<void()>& handler) noexcept {
    if (const auto failure = form::RunAtEdge(handler)) report(owner, WindowText(*failure));
}

void HandlerEdge::report(QWidget* owner, const QString& message) noexcept {
    if (boxUp_) return;
    boxUp_ = true;
    try {
        dialogs_.showError(owner, title_, message);
    } catch (...) {
        // The box itself failed (out of memory, most likely); there is no
        // better place left to say so, and the event loop must not see it.
    }
    boxUp_ = false;
}

}  // namespace turing
