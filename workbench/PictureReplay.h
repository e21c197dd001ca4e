#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Machine.h"
#include "pictures/Picture.h"
#include "pictures/SpaceTimeRecorder.h"
#include "workbench/History.h"

namespace turing::run {
class Session;
}

namespace turing::workbench {

// The space-time picture of a history's run, as the runner's --png draws it
// for the same events: the picture's own run of the history, with the
// runner's recorder, brought to the point asked for. It keeps snapshots of
// its run and recorder as it goes (spread over the run as the history's
// checkpoints are, and one a little before each point it was brought to),
// so a point earlier than the last is replayed from the nearest snapshot,
// not from the start-up; and it goes there in bounded pieces of work.
class PictureReplay {
public:
    static constexpr std::size_t kMostSnapshots = 64;
    static constexpr std::size_t kSnapshotBudget = std::size_t{32} << 20;
    static constexpr uint64_t kFirstInterval = uint64_t{1} << 16;
    // How far before a point it was brought to the run keeps a snapshot.
    static constexpr uint64_t kLeadIn = uint64_t{1} << 16;

    PictureReplay();
    ~PictureReplay();
    PictureReplay(const PictureReplay&) = delete;
    PictureReplay& operator=(const PictureReplay&) = delete;

    // Starts again from the history's start-up, snapshots dropped.
    void reset();
    // Forgets the run past `tick` and `done` actions: the history changed there.
    void forget(uint64_t tick, std::size_t done);
    // Goes on towards the point `tick` with `done` actions, playing at most
    // about `budget` ticks; true once there.
    bool approach(const History& history, std::size_t done, uint64_t tick, uint64_t budget);
    // The picture where the run stands.
    pictures::Picture draw() const;
    // The picture at the point, in one call.
    pictures::Picture draw(const History& history, std::size_t done, uint64_t tick);

    std::size_t snapshots() const { return snapshots_.size(); }
    // Counts every move of the picture's run, so a painter paints only what changed.
    uint64_t moves() const { return moves_; }

private:
    struct Snapshot {
        uint64_t tick = 0;
        std::size_t done = 0;
        Machine machine;
        uint64_t steps = 0;
        pictures::SpaceTimeRecorder recorder;
        std::size_t bytes() const;
    };

    void startUp(const History& history);
    Snapshot snapshot() const;
    // Whether a snapshot now costs little enough to copy: a huge tape is
    // replayed from an earlier one instead.
    bool affordable() const;
    void restore(const Snapshot& s);
    void keep();
    void thin();
    std::size_t snapshotBytes() const;
    // Restores the latest snapshot at or before the point when the run is past it.
    void rewind(std::size_t done, uint64_t tick);

    std::unique_ptr<run::Session> run_;
    std::unique_ptr<pictures::SpaceTimeRecorder> recorder_;
    uint64_t ticks_ = 0;
    std::size_t done_ = 0;
    std::vector<Snapshot> snapshots_;
    std::optional<Snapshot> leadIn_;
    uint64_t interval_ = kFirstInterval;
    uint64_t moves_ = 0;
};

}  // namespace turing::workbench
