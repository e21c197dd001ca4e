#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pictures/Picture.h"
#include "workbench/History.h"

namespace turing::pictures {
class SpaceTimeRecorder;
}

namespace turing::run {
class Session;
}

namespace turing::workbench {

// The space-time picture of a history's run, as the runner's --png draws it
// for the same events: the picture's own run of the history, with the
// runner's recorder, brought up to the point asked for.
class PictureReplay {
public:
    PictureReplay();
    ~PictureReplay();
    PictureReplay(const PictureReplay&) = delete;
    PictureReplay& operator=(const PictureReplay&) = delete;

    // Starts again from the history's start-up.
    void reset();
    // Forgets the run past `tick` and `done` actions: the history changed there.
    void forget(uint64_t tick, std::size_t done);
    pictures::Picture draw(const History& history, std::size_t done, uint64_t tick);

private:
    std::unique_ptr<run::Session> run_;
    std::unique_ptr<pictures::SpaceTimeRecorder> recorder_;
    uint64_t ticks_ = 0;
    std::size_t done_ = 0;
};

}  // namespace turing::workbench
