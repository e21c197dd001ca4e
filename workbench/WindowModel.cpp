#include "workbench/WindowModel.h"

#include "form/RunAtEdge.h"
#include "form/StripPlan.h"

namespace turing::workbench {

WindowModel::WindowModel() { machine_.View = this; }

WindowModel::~WindowModel() { machine_.View = nullptr; }

std::string WindowModel::AtEdge(const std::function<void()>& handler) {
    // A load may replace the tape before it fails, without drawing.
    stripPlan();
    return form::RunAtEdge(handler).value_or(std::string());
}

std::string WindowModel::StartUp(const ProgramBytes& program) {
    runStart_.reset();
    std::string error = AtEdge([&] {
        machine_.StartUp([this, &program](Machine& m, const std::string&) {
            LoadBytes(m, program);
            runStart_ = m;
        });
    });
    programLoaded_ = error.empty();
    return error;
}

std::string WindowModel::LoadProgram(const ProgramBytes& program) {
    runStart_.reset();
    std::string error = AtEdge([&] { LoadBytes(machine_, program); });
    programLoaded_ = error.empty();
    return error;
}

std::string WindowModel::Operate(void (Machine::*operation)()) {
    if (operation == &Machine::Run) runStart_ = machine_;
    else if (operation != &Machine::Tick) runStart_.reset();
    return AtEdge([this, operation] { (machine_.*operation)(); });
}

uint32_t WindowModel::ownCaptionChanges() const {
    uint32_t changes = 0;
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label)
        changes += StatusRecord::changes(static_cast<StatusLabel>(label));
    return changes;
}

uint32_t WindowModel::captionChanges() const { return ownCaptionChanges() + captionOffset_; }

const std::vector<int32_t>& WindowModel::stripPlan() {
    if (!strip_.planned) {
        strip_.plan.clear();
        for (const form::StripMark& mark : form::PlanStrip(machine_.Tape, strip_.index, strip_.shift))
            strip_.plan.insert(strip_.plan.end(), {static_cast<int32_t>(mark.item), mark.x, mark.y, mark.byte});
        strip_.planned = true;
    }
    return strip_.plan;
}

void WindowModel::DrawStrip(const TapeBuffer&, int32_t index, int shift) {
    strip_.index = index;
    strip_.shift = shift;
    strip_.planned = false;
    ++stripDrawings_;
}

WindowModel::Strip WindowModel::StripAfterFastTicks(const Machine& m) {
    Strip strip{m.HeadPos, 0, false, {}};
    if (m.Moving && m.MovePhase % 3 != 0) {
        const Machine::MovePhaseStep& last = Machine::kMovePhases[m.MovePhase - 1];
        strip.index = WrapAdd(m.HeadPos, -last.headChange);
        strip.shift = last.shift;
    }
    return strip;
}

void WindowModel::DrawAfterFastTicks() {
    const Strip strip = StripAfterFastTicks(machine_);
    DrawStrip(machine_.Tape, strip.index, strip.shift);
}

void WindowModel::Restore(const form::StatusRecord& record, const Strip& strip) {
    runStart_.reset();
    const uint32_t captions = captionChanges();
    const uint32_t rules = ruleListChanges();
    static_cast<form::StatusRecord&>(*this) = record;
    captionOffset_ = captions + 1 - ownCaptionChanges();
    ruleListOffset_ = rules + 1 - StatusRecord::ruleListChanges();
    strip_ = strip;
    ++stripDrawings_;
}

// The page paints the strip as soon as a handler returns, before the browser
// shows anything, so a repaint now needs nothing more.
void WindowModel::RepaintStrip() {}

void WindowModel::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) { DrawStrip(tape, index, 0); }

}  // namespace turing::workbench
