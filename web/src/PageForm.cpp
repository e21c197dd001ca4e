/*
 * Runs the machine's operations for the page and keeps what they draw. The machine reaches this
 * form through its View pointer, so drawing calls arrive while a handler is still running; the
 * page reads the stored plan and the change counts afterwards. Handlers pass through AtEdge, which
 * gives back the error text or an empty string.
 */
#include "web/src/PageForm.h"

#include "form/HandlerEdge.h"
#include "form/StripPlan.h"
#include "programfile/Loader.h"

namespace turing::web {

PageForm::PageForm() { machine_.View = this; }

// The machine is destroyed after this body, so it must no longer point at the form by then.
PageForm::~PageForm() { machine_.View = nullptr; }

std::string PageForm::AtEdge(const std::function<void()>& handler) {
    return form::RunAtEdge(handler).value_or(std::string());
}

std::string PageForm::StartUp(const std::string& fileName) {
    return AtEdge([&] { machine_.StartUp(turing::LoadProgram, fileName); });
}

std::string PageForm::LoadProgram(const std::string& fileName) {
    // The qualifier is needed: a plain LoadProgram would name this member function.
    return AtEdge([&] { turing::LoadProgram(machine_, fileName); });
}

std::string PageForm::Operate(void (Machine::*operation)()) {
    return AtEdge([this, operation] { (machine_.*operation)(); });
}

uint32_t PageForm::captionChanges() const {
    uint32_t changes = 0;
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label)
        changes += StatusRecord::changes(static_cast<StatusLabel>(label));
    return changes;
}

void PageForm::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    // The plan holds only the latest drawing, so the old numbers go first.
    stripPlan_.clear();
    for (const form::StripMark& mark : form::PlanStrip(tape, index, shift)) {
        stripPlan_.insert(stripPlan_.end(), {static_cast<int32_t>(mark.item), mark.x, mark.y, mark.byte});
    }
    ++stripDrawings_;
}

// The page paints the strip as soon as a handler returns, before the browser
// shows anything, so a repaint now needs nothing more.
void PageForm::RepaintStrip() {}

void PageForm::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) { DrawStrip(tape, index, 0); }

}  // namespace turing::web
