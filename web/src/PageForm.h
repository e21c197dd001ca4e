#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/MachineView.h"

namespace turing::web {

// The window's machine and its status outputs, for a page: the handlers the
// window calls, each run at a handler edge that turns an error into the
// error box's text, and what the window would show (label captions, rule
// lines, the strip's plan). Texts are code page 1251 bytes.
class PageForm : public MachineView {
public:
    PageForm();
    ~PageForm() override;
    PageForm(const PageForm&) = delete;
    PageForm& operator=(const PageForm&) = delete;

    // Each returns the error box's text, empty when nothing escaped.
    std::string StartUp(const std::string& fileName);
    std::string LoadProgram(const std::string& fileName);
    // One of the machine's operations (Machine::Tick, Step, Run, ...), as the
    // window's timer and buttons run them.
    std::string Operate(void (Machine::*operation)());

    Machine& machine() { return machine_; }
    const std::string& caption(StatusLabel label) const { return captions_[static_cast<std::size_t>(label)]; }
    const std::vector<std::string>& ruleLines() const { return ruleLines_; }
    const std::vector<int32_t>& stripPlan() const { return stripPlan_; }
    // Counts every drawing, so the page repaints only what changed.
    uint32_t stripDrawings() const { return stripDrawings_; }

    void SetLabel(StatusLabel label, std::string_view text) override;
    void SetLabelNumber(StatusLabel label, int32_t value) override;
    void ClearRuleList() override;
    void AddRuleLine(std::string_view line) override;
    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override;
    void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) override;

private:
    std::string AtEdge(const std::function<void()>& handler);

    Machine machine_;
    std::array<std::string, 5> captions_;
    std::vector<std::string> ruleLines_;
    std::vector<int32_t> stripPlan_;
    uint32_t stripDrawings_ = 0;
};

// The error box's text for a message: a period is appended when the last
// byte is above the period itself.
std::string ErrorBoxText(std::string_view message);

}  // namespace turing::web
