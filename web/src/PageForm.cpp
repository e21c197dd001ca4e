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

std::string PageForm::StartUp(const std::string& fileName) {
    return AtEdge([&] { machine_.StartUp(turing::LoadProgram, fileName); });
}

std::string PageForm::LoadProgram(const std::string& fileName) {
    return AtEdge([&] { turing::LoadProgram(machine_, fileName); });
}

std::string PageForm::Operate(void (Machine::*operation)()) {
    return AtEdge([this, operation] { (machine_.*operation)(); });
}

void PageForm::SetLabel(StatusLabel label, std::string_view text) {
    captions_[static_cast<std::size_t>(label)] = std::string(text);
}

void PageForm::SetLabelNumber(StatusLabel label, int32_t value) {
    captions_[static_cast<std::size_t>(label)] = std::to_string(value);
}

void PageForm::ClearRuleList() { ruleLines_.clear(); }

void PageForm::AddRuleLine(std::string_view line) { ruleLines_.emplace_back(line); }

void PageForm::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    stripPlan_ = PlanStrip(tape, index, shift);
    ++stripDrawings_;
}

// The page paints the strip as soon as a handler returns, before the browser
// shows anything, so a repaint now needs nothing more.
void PageForm::RepaintStrip() {}

void PageForm::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) { DrawStrip(tape, index, 0); }

}  // namespace turing::web
