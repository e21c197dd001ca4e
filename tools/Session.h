#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LabelView.h"
#include "Machine.h"
#include "RunnerOptions.h"

namespace turing::runner {

// One window's worth of machine, driven by the runner instead of a user.
// Failed loads are reported on stderr as the error box shows them and kept
// in `errors`; like the window, the session goes on after them.
class Session {
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The window's start-up with `program` in place of prg1.mt.
    void startUp(const std::string& program);
    void perform(const Event& event);
    // Ticks until the machine is idle or `maxTicks` ticks have passed.
    void runUntilIdle(uint64_t maxTicks);

    const Machine& machine() const { return machine_; }
    const LabelView& view() const { return view_; }
    const std::vector<std::string>& errors() const { return errors_; }
    uint64_t ticks() const { return ticks_; }

private:
    void tick(uint64_t count);
    void load(const std::string& file);
    void reportLoadError(const std::string& message);

    Machine machine_;
    LabelView view_;
    std::vector<std::string> errors_;
    uint64_t ticks_ = 0;
};

}  // namespace turing::runner
