/*
 * Drives a machine by calling the handlers that buttons and a timer would call. Events enter
 * through perform, which hands each kind to a click handler, to tick or to load. Both tick and
 * runUntilIdle add to the one ticks_ total, and a failed load is recorded and printed without
 * ending the session.
 */
#include "Session.h"

#include <iostream>

#include "ErrorBoxText.h"
#include "Loader.h"

namespace turing::runner {

// The machine holds a pointer to this object's own view_, so a copied session's machine would
// still point at the first session's view.
Session::Session() { machine_.View = &view_; }

void Session::reportLoadError(const std::string& message) {
    errors_.push_back(message);
    std::cerr << ErrorBoxText(message) << '\n';
}

void Session::startUp(const std::string& program) {
    try {
        machine_.FormCreate(LoadProgram, program);
    } catch (const LoadError& error) {
        // As in the window: the start-up stops at the failed load, without Run.
        reportLoadError(error.what());
    }
}

void Session::load(const std::string& file) {
    try {
        LoadProgram(machine_, file);
    } catch (const LoadError& error) {
        reportLoadError(error.what());
    }
}

void Session::tick(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) machine_.Timer1Timer();
    ticks_ += count;
}

void Session::runUntilIdle(uint64_t maxTicks) {
    uint64_t done = 0;
    // Idle is asked before each tick, so an already idle machine gets none.
    while (done < maxTicks && !machine_.Idle()) {
        machine_.Timer1Timer();
        ++done;
    }
    ticks_ += done;
}

void Session::perform(const Event& event) {
    using Kind = Event::Kind;
    switch (event.kind) {
    case Kind::Tick: tick(event.ticks); break;
    case Kind::Run: machine_.Button6Click(); break;
    case Kind::Pause: machine_.Button7Click(); break;
    case Kind::Next: machine_.Button9Click(); break;
    case Kind::Halt: machine_.Button8Click(); break;
    case Kind::Left: machine_.Button3Click(); break;
    case Kind::Right: machine_.Button4Click(); break;
    case Kind::Load: load(event.file); break;
    }
}

}  // namespace turing::runner
