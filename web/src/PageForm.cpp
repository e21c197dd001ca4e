#include "web/src/PageForm.h"

#include "form/HandlerEdge.h"
#include "form/StripPlan.h"
#include "programfile/Loader.h"

namespace turing::web {

PageForm::PageForm() { machine_.View = this; }

PageForm::~PageForm() { machine_.View = nullptr; }

std::string PageForm::AtEdge(const std::function<void()>& handler) {
    return form::RunAtEdge(handler).value_or(std::string());
}

std::string PageForm::FormCreate(const std::string& fileName) {
    return AtEdge([&] { machine_.FormCreate(turing::LoadProgram, fileName); });
}

std::string PageForm::LoadProgram(const std::string& fileName) {
    return AtEdge([&] { turing::LoadProgram(machine_, fileName); });
}

std::string PageForm::Timer1Timer() {
    return AtEdge([this] { machine_.Timer1Timer(); });
}

std::string PageForm::Click(int button) {
    return AtEdge([this, button] {
        switch (button) {
        case 3: machine_.Button3Click(); break;
        case 4: machine_.Button4Click(); break;
        case 5: machine_.Button5Click(); break;
        case 6: machine_.Button6Click(); break;
        case 7: machine_.Button7Click(); break;
        case 8: machine_.Button8Click(); break;
        case 9: machine_.Button9Click(); break;
        default: break;
        }
    });
}

uint32_t PageForm::captionChanges() const {
    uint32_t changes = 0;
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label)
        changes += StatusRecord::changes(static_cast<StatusLabel>(label));
    return changes;
}

void PageForm::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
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
