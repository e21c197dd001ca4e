#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace turing {

class ShellDialogs;

// The edge of every event handler: runs the handler at the shared edge
// (form/RunAtEdge.h) and shows what it stopped in the error box, so no
// exception ever reaches the event loop.
//
// Ticks go on while a box is up, and a tick that fails every time would open
// box after box, one inside the other. While a box is up, a further error is
// therefore not shown: the box on screen already reports the fault.
class HandlerEdge {
public:
    HandlerEdge(ShellDialogs& dialogs, QString title);

    void run(QWidget* owner, const std::function<void()>& handler) noexcept;

private:
    // Shows the error box's text `message`.
    void report(QWidget* owner, const QString& message) noexcept;

    ShellDialogs& dialogs_;
    QString title_;
    bool boxUp_ = false;
};

}  // namespace turing
