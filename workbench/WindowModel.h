#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "form/StatusRecord.h"
#include "workbench/ProgramBytes.h"

namespace turing::workbench {

// The window's machine and its status outputs, for a front end that paints
// them itself: the handlers the window calls, each run at a handler edge that turns an error into the
// error box's text, and what the window would show (label captions and rule
// lines as the shared record keeps them, the strip's plan). Texts are code
// page 1251 bytes.
class WindowModel : public form::StatusRecord {
public:
    // The strip's last drawing: where and at which shift, and its plan once
    // worked out. The plan is made when asked for: a fast stretch of ticks
    // draws often and is looked at once, and between two drawings the tape
    // changes only where a drawing follows (a write, growth), except by a
    // load, before which the plan is made.
    struct Strip {
        int32_t index = 0;
        int shift = 0;
        bool planned = true;
        std::vector<int32_t> plan;
    };

    WindowModel();
    ~WindowModel() override;
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // Each returns the error box's text, empty when nothing escaped.
    // The start-up and a load read the program from memory.
    std::string StartUp(const ProgramBytes& program);
    std::string LoadProgram(const ProgramBytes& program);
    // Whether the last start-up or load read its program whole: a failed
    // load leaves what it had read, which is no program.
    bool programLoaded() const { return programLoaded_; }
    // One of the machine's operations (Machine::Tick, Step, Run, ...), as the
    // window's timer and buttons run them.
    std::string Operate(void (Machine::*operation)());

    Machine& machine() { return machine_; }
    const Machine& machine() const { return machine_; }
    // The machine as the last Run found it, while only ticks came after:
    // where a loop's first step is sought from.
    const std::optional<Machine>& runStart() const { return runStart_; }
    std::string caption(StatusLabel label) const { return text(label); }
    const std::vector<std::string>& ruleLines() const { return ruleList(); }
    // The strip's plan (form::PlanStrip), four numbers per item: kind, x, y, byte.
    const std::vector<int32_t>& stripPlan();
    // Each counts every change, so the page fetches and shows only what
    // changed; a restore counts as one more.
    uint32_t stripDrawings() const { return stripDrawings_; }
    uint32_t captionChanges() const;
    uint32_t ruleListChanges() const { return StatusRecord::ruleListChanges() + ruleListOffset_; }

    const Strip& strip() {
        stripPlan();
        return strip_;
    }
    // The drawing the window shows after a stretch of ticks the core's fast
    // loop played without drawing: a move ends drawn at the head, and so does
    // a write; a move cut short shows its last phase.
    void DrawAfterFastTicks();
    // That drawing for a machine, not yet planned.
    static Strip StripAfterFastTicks(const Machine& m);
    // Whether the strip shows the head at rest, as after any step that drew:
    // the fast loop may start from there.
    bool DrawnAtHead() const { return strip_.index == machine_.HeadPos && strip_.shift == 0; }
    // Puts back what the window showed, counting a change of everything.
    void Restore(const form::StatusRecord& record, const Strip& strip);

    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override;
    void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) override;

private:
    std::string AtEdge(const std::function<void()>& handler);
    uint32_t ownCaptionChanges() const;

    Machine machine_;
    std::optional<Machine> runStart_;
    Strip strip_;
    uint32_t stripDrawings_ = 0;
    uint32_t captionOffset_ = 0;
    uint32_t ruleListOffset_ = 0;
    bool programLoaded_ = false;
};

}  // namespace turing::workbench
