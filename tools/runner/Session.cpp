/*
 * Drives one Machine through start-up, button events and timer ticks, and tells the registered
 * observers about loads and steps. An observed step is a pair: beginStep captures the state, head
 * and cell before the machine acts, and endStep adds the outcome and hands pending_ to the
 * observers. Ticks take one of three routes: the fast loop when nobody observes, the fast loop
 * with a RecorderWatcher when onlyRecorder() holds, and observedTick one by one otherwise. The
 * routes share ticks_, which the entry points bring to its final value.
 */
#include "Session.h"

#include <iostream>

#include "ErrorBoxText.h"
#include "FastRun.h"
#include "LoadDiagnostic.h"
#include "Loader.h"
#include "SpaceTime.h"

namespace turing::runner {

Session::Session() : Session(&std::cerr) {}

// errorBox may be null, in which case load errors are stored but not printed. The stream is not
// owned and has to outlive the session, and the machine holds a pointer to this object's own
// view_.
Session::Session(std::ostream* errorBox) : errorBox_(errorBox) { machine_.View = &view_; }

// The recorder is also an ordinary observer, so loads and singly observed ticks reach it through
// observers_; recorder_ is the direct way in for steps the fast loop reports in bulk.
void Session::addRecorder(SpaceTimeRecorder* recorder) {
    observers_.push_back(recorder);
    recorder_ = recorder;
}

void Session::reportLoadError(const LoadError& error, const std::string& file) {
    errors_.push_back(error.what());
    locatedErrors_.push_back(LocatedLoadError(file, error));
    if (errorBox_) *errorBox_ << ErrorBoxText(error.what()) << '\n' << locatedErrors_.back() << '\n';
}

void Session::notifyLoad() {
    for (StepObserver* observer : observers_) observer->onLoad(machine_);
}

// Has to run before the machine acts, since the head and its cell are read live and the step may
// change both.
void Session::beginStep(int32_t state) {
    pending_.tick = ticks_;
    pending_.fromState = state;
    pending_.headPos = machine_.HeadPos;
    pending_.read = machine_.HeadCell();
}

void Session::endStep() {
    pending_.call = machine_.CallCount;
    pending_.toState = machine_.CurState;
    for (StepObserver* observer : observers_) observer->onStep(machine_, pending_);
}

void Session::startUp(const std::string& program, const std::string& shownName) {
    bool loaded = false;
    // The load is wrapped so that observers see the machine right after it, before FormCreate
    // continues. They are notified after a failed load too, and the rethrow then ends FormCreate.
    auto loadThenWatchRun = [this, &loaded](Machine& machine, const std::string& file) {
        try {
            LoadProgram(machine, file);
        } catch (const LoadError&) {
            notifyLoad();
            throw;
        }
        notifyLoad();
        loaded = true;
        if (!observers_.empty()) beginStep(1);  // Run restarts in state 1
    };
    try {
        machine_.FormCreate(loadThenWatchRun, program);
    } catch (const LoadError& error) {
        // As in the window: the start-up stops at the failed load, without Run.
        reportLoadError(error, shownName.empty() ? program : shownName);
    }
    // Closes the beginStep made in the callback; after a failed load none was made, so pending_
    // must not be sent.
    if (loaded && !observers_.empty()) endStep();
}

void Session::load(const std::string& file) {
    try {
        LoadProgram(machine_, file);
    } catch (const LoadError& error) {
        reportLoadError(error, file);
    }
    notifyLoad();
}

void Session::observedTick() {
    // Decided before the tick, because Timer1Timer can change Moving and Running and the begin and
    // end calls must agree.
    const bool steps = !machine_.Moving && machine_.Running;
    // The move phase's drawing puts blanks in front while the head is left of the tape.
    if (machine_.Moving && machine_.MovePhase >= 0 && machine_.MovePhase <= 5 && machine_.HeadPos < 0)
        for (StepObserver* observer : observers_) observer->onLeftGrowth(-static_cast<int64_t>(machine_.HeadPos));
    // Counted before beginStep, so the first tick of a new session is recorded as tick 1.
    ++ticks_;
    if (steps) beginStep(machine_.CurState);
    machine_.Timer1Timer();
    if (steps) endStep();
}

// The fast loop's steps go to the recorder; the ticks it leaves go through
// the observed tick, as they would without it.
struct Session::RecorderWatcher {
    Session& session;
    uint64_t start;

    void steps(int64_t cell, uint8_t read, uint8_t written, uint64_t count) {
        session.recorder_->onSteps(cell, read, written, count);
    }
    void tick(Machine&, uint64_t done) {
        // observedTick adds one itself, so done counts the ticks before this one: with start 100
        // and done 7, the step is recorded as tick 108.
        session.ticks_ = start + done;
        session.observedTick();
    }
};

// Returns the number of ticks done and leaves ticks_ wherever the last watched tick put it; the
// caller must set the final value.
uint64_t Session::recordedTicks(uint64_t maxTicks, bool stopWhenStuck) {
    RecorderWatcher watcher{*this, ticks_};
    return RunTicks(machine_, maxTicks, stopWhenStuck, watcher);
}

void Session::tick(uint64_t count) {
    // Ticks after the machine is idle do nothing.
    const uint64_t start = ticks_;
    if (onlyRecorder()) {
        recordedTicks(count, false);
    } else if (!observers_.empty()) {
        for (uint64_t i = 0; i < count; ++i) observedTick();
    } else {
        RunTicks(machine_, count, false);
    }
    // The full count is added even when the machine goes idle early: 10 ticks asked with 4
    // effective still advance ticks_ by 10. runUntilIdle instead adds what the loop returns.
    ticks_ = start + count;
}

void Session::runUntilIdle(uint64_t maxTicks, bool stopWhenStuck) {
    const uint64_t start = ticks_;
    if (onlyRecorder()) {
        ticks_ = start + recordedTicks(maxTicks, stopWhenStuck);
    } else if (observers_.empty()) {
        ticks_ = start + RunTicks(machine_, maxTicks, stopWhenStuck);
    } else {
        // The stop conditions are tested before each tick, so a zero limit or an idle machine does
        // nothing.
        for (uint64_t done = 0; done < maxTicks && !machine_.Idle() && !(stopWhenStuck && machine_.Stuck()); ++done)
            observedTick();
    }
}

void Session::perform(const Event& event) {
    using Kind = Event::Kind;
    switch (event.kind) {
    case Kind::Tick: tick(event.ticks); break;
    case Kind::Run:
        // A Run click is a step outside the timer, so it is recorded under the current tick count
        // without raising it.
        if (!observers_.empty()) beginStep(1);
        machine_.Button6Click();
        if (!observers_.empty()) endStep();
        break;
    case Kind::Pause: machine_.Button7Click(); break;
    case Kind::Next: machine_.Button9Click(); break;
    case Kind::Halt: machine_.Button8Click(); break;
    case Kind::Left: machine_.Button3Click(); break;
    case Kind::Right: machine_.Button4Click(); break;
    case Kind::Load: load(event.file); break;
    }
}

}  // namespace turing::runner
