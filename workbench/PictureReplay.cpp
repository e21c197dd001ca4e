#include "workbench/PictureReplay.h"

#include <algorithm>

#include "pictures/SpaceTimePicture.h"
#include "run/Session.h"

namespace turing::workbench {

PictureReplay::PictureReplay() = default;

PictureReplay::~PictureReplay() = default;

std::size_t PictureReplay::Snapshot::bytes() const {
    return machine.Tape.size() + machine.Rules.size() * sizeof(TRule) + recorder.bytes();
}

void PictureReplay::reset() {
    run_.reset();
    snapshots_.clear();
    leadIn_.reset();
    interval_ = kFirstInterval;
}

void PictureReplay::forget(uint64_t tick, std::size_t done) {
    const auto past = [tick, done](const Snapshot& s) { return s.tick > tick || s.done > done; };
    std::erase_if(snapshots_, past);
    if (leadIn_ && past(*leadIn_)) leadIn_.reset();
    if (run_ && (ticks_ > tick || done_ > done)) run_.reset();
}

void PictureReplay::startUp(const History& history) {
    ++moves_;
    run_ = std::make_unique<run::Session>(nullptr);
    recorder_ = std::make_unique<pictures::SpaceTimeRecorder>();
    run_->addRecorder(recorder_.get());
    ReplayStart(history.start(), *run_);
    ticks_ = 0;
    done_ = 0;
}

PictureReplay::Snapshot PictureReplay::snapshot() const {
    return Snapshot{ticks_, done_, run_->machine(), run_->steps(), *recorder_};
}

void PictureReplay::restore(const Snapshot& s) {
    ++moves_;
    run_ = std::make_unique<run::Session>(nullptr);
    recorder_ = std::make_unique<pictures::SpaceTimeRecorder>(s.recorder);
    run_->addRecorder(recorder_.get());
    run_->adopt(s.machine, s.tick, s.steps);
    ticks_ = s.tick;
    done_ = s.done;
}

bool PictureReplay::affordable() const {
    return run_->machine().Tape.size() + recorder_->bytes() <= kSnapshotBudget / 4;
}

void PictureReplay::keep() {
    if (!snapshots_.empty() && ticks_ < snapshots_.back().tick + interval_) return;
    if (!affordable()) return;
    snapshots_.push_back(snapshot());
    thin();
}

void PictureReplay::thin() {
    while (snapshots_.size() > kMostSnapshots || (snapshots_.size() > 2 && snapshotBytes() > kSnapshotBudget)) {
        std::vector<Snapshot> kept;
        for (std::size_t i = 0; i < snapshots_.size(); ++i)
            if (i % 2 == 0 || i + 1 == snapshots_.size()) kept.push_back(std::move(snapshots_[i]));
        snapshots_ = std::move(kept);
        interval_ *= 2;
    }
}

std::size_t PictureReplay::snapshotBytes() const {
    std::size_t bytes = 0;
    for (const Snapshot& s : snapshots_) bytes += s.bytes();
    return bytes;
}

void PictureReplay::rewind(std::size_t done, uint64_t tick) {
    if (run_ && ticks_ <= tick && done_ <= done) return;
    const Snapshot* best = nullptr;
    const auto consider = [&](const Snapshot& s) {
        if (s.tick <= tick && s.done <= done && (!best || s.tick > best->tick || s.done > best->done)) best = &s;
    };
    for (const Snapshot& s : snapshots_) consider(s);
    if (leadIn_) consider(*leadIn_);
    const bool nearer = best && (!run_ || ticks_ > tick || done_ > done || best->tick > ticks_);
    if (nearer) restore(*best);
    else if (!run_ || ticks_ > tick || done_ > done) run_.reset();
}

bool PictureReplay::approach(const History& history, std::size_t done, uint64_t tick, uint64_t budget) {
    rewind(done, tick);
    if (!run_) {
        startUp(history);
        keep();
    }
    uint64_t spent = 0;
    for (;;) {
        const bool acting = done_ < done;
        const History::Action* action = acting ? &history.actions()[done_] : nullptr;
        const uint64_t to = acting ? action->tick : tick;
        if (ticks_ < to) {
            if (spent >= budget) return false;
            // A snapshot a little before the point, for steps back from it.
            const uint64_t leadIn = !acting && to - ticks_ > kLeadIn ? to - kLeadIn : to;
            const uint64_t due = snapshots_.empty() ? to : snapshots_.back().tick + interval_;
            const uint64_t stop = std::min({leadIn, due > ticks_ ? due : to, ticks_ + (budget - spent)});
            const uint64_t stretch = std::max(stop, ticks_ + 1) - ticks_;
            run_->perform(run::Event{run::Event::Kind::Tick, stretch, {}});
            ticks_ += stretch;
            spent += stretch;
            ++moves_;
            keep();
            if (ticks_ == leadIn && leadIn != to && affordable()) leadIn_ = snapshot();
            continue;
        }
        if (!acting) return true;
        ReplayAction(*action, *run_);
        ++done_;
        ++moves_;
    }
}

pictures::Picture PictureReplay::draw() const {
    return run_ ? pictures::DrawSpaceTime(*recorder_, run_->ticks()) : pictures::Picture{};
}

pictures::Picture PictureReplay::draw(const History& history, std::size_t done, uint64_t tick) {
    while (!approach(history, done, tick, UINT64_MAX)) {
    }
    return draw();
}

}  // namespace turing::workbench
