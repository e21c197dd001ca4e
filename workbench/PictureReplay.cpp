#include "workbench/PictureReplay.h"

#include "pictures/SpaceTimePicture.h"
#include "run/Session.h"

namespace turing::workbench {

PictureReplay::PictureReplay() = default;

PictureReplay::~PictureReplay() = default;

void PictureReplay::reset() { run_.reset(); }

void PictureReplay::forget(uint64_t tick, std::size_t done) {
    if (ticks_ > tick || done_ > done) reset();
}

pictures::Picture PictureReplay::draw(const History& history, std::size_t done, uint64_t tick) {
    forget(tick, done);
    if (!run_) {
        run_ = std::make_unique<run::Session>(nullptr);
        recorder_ = std::make_unique<pictures::SpaceTimeRecorder>();
        run_->addRecorder(recorder_.get());
        run_->startWith([&history](Machine& m) { LoadBytes(m, history.startupProgram()); }, {});
        ticks_ = 0;
        done_ = 0;
    }
    const auto tickTo = [this](uint64_t to) {
        if (to > ticks_) run_->perform(run::Event{run::Event::Kind::Tick, to - ticks_, {}});
        ticks_ = to;
    };
    for (; done_ < done; ++done_) {
        const History::Action& action = history.actions()[done_];
        tickTo(action.tick);
        if (action.event.kind == run::Event::Kind::Load)
            run_->load([&action](Machine& m) { LoadBytes(m, action.bytes); }, action.event.file);
        else run_->perform(action.event);
    }
    tickTo(tick);
    return pictures::DrawSpaceTime(*recorder_, run_->ticks());
}

}  // namespace turing::workbench
