#include "web/src/PageForm.h"

#include <exception>

#include "programfile/Loader.h"
#include "web/src/StripPlan.h"

namespace turing::web {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
    return text;
}

PageForm::PageForm() {
    for (std::size_t i = 0; i < captions_.size(); ++i) captions_[i] = std::string(kLayoutCaptions[i]);
    machine_.View = this;
}

PageForm::~PageForm() { machine_.View = nullptr; }

std::string PageForm::AtEdge(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        return ErrorBoxText(error.what());
    } catch (...) {
        return ErrorBoxText("Unknown error");
    }
    return {};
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

// A label written with the text it shows already is no change: the running
// machine writes its labels on every tick.
void PageForm::SetLabel(StatusLabel label, std::string_view text) {
    std::string& caption = captions_[static_cast<std::size_t>(label)];
    if (caption == text) return;
    caption = text;
    ++captionChanges_;
}

void PageForm::SetLabelNumber(StatusLabel label, int32_t value) { SetLabel(label, std::to_string(value)); }

void PageForm::ClearRuleList() {
    ruleLines_.clear();
    ++ruleListChanges_;
}

void PageForm::AddRuleLine(std::string_view line) {
    ruleLines_.emplace_back(line);
    ++ruleListChanges_;
}

void PageForm::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    stripPlan_ = PlanStrip(tape, index, shift);
    ++stripDrawings_;
}

// The page paints the strip as soon as a handler returns, before the browser
// shows anything, so a repaint now needs nothing more.
void PageForm::RepaintStrip() {}

void PageForm::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) { DrawStrip(tape, index, 0); }

}  // namespace turing::web
