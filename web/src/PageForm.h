#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "form/StatusRecord.h"

namespace turing::web {

// The window's machine and its status outputs, for a page: the handlers the
// window calls, each run at a handler edge that turns an error into the
// error box's text, and what the window would show (label captions and rule
// lines as the shared record keeps them, the strip's plan). Texts are code
// page 1251 bytes.
class PageForm : public form::StatusRecord {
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
    std::string caption(StatusLabel label) const { return text(label); }
    const std::vector<std::string>& ruleLines() const { return ruleList(); }
    // The strip's plan (form::PlanStrip), four numbers per item: kind, x, y, byte.
    const std::vector<int32_t>& stripPlan() const { return stripPlan_; }
    // Each counts every change, so the page fetches and shows only what
    // changed (the rule list's count is the record's).
    uint32_t stripDrawings() const { return stripDrawings_; }
    uint32_t captionChanges() const;

    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override;
    void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) override;

private:
    std::string AtEdge(const std::function<void()>& handler);

    Machine machine_;
    std::vector<int32_t> stripPlan_;
    uint32_t stripDrawings_ = 0;
};

}  // namespace turing::web
