#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/MachineView.h"

namespace turing::form {

// The layout's control that shows each status label, in StatusLabel's order.
inline constexpr std::array<std::string_view, 5> kStatusLabelControls{"Label3", "Label4", "Label6", "Label12",
                                                                      "Label14"};

// What the window shows of the machine's status outputs: each label's text,
// its layout caption until first written, and the rule list; drawings are
// left to a front end that paints. Numbers are kept as numbers and turned
// into text only when asked for, so a long run pays nothing per step but a
// store. Each label and the rule list count their changes, as a painter's
// cue to show them again.
class StatusRecord : public MachineView {
public:
    StatusRecord();

    void SetLabel(StatusLabel label, std::string_view text) override;
    void SetLabelNumber(StatusLabel label, int32_t value) override;
    void ClearRuleList() override;
    void AddRuleLine(std::string_view line) override;
    void DrawStrip(const TapeBuffer&, int32_t, int) override {}
    void RepaintStrip() override {}
    void RedrawStripInPlace(const TapeBuffer&, int32_t) override {}

    // The text the window would show now (code page 1251 bytes).
    std::string text(StatusLabel label) const;
    // Whether anything has written the label since the window was made.
    bool written(StatusLabel label) const { return changes(label) != 0; }
    // Counts every write of the label.
    uint32_t changes(StatusLabel label) const { return slot(label).changes; }
    const std::vector<std::string>& ruleList() const { return ruleList_; }
    // Counts every clearing of the rule list and every line added.
    uint32_t ruleListChanges() const { return ruleListChanges_; }

private:
    struct Slot {
        bool isNumber = false;
        int32_t number = 0;
        std::string text;
        uint32_t changes = 0;
    };
    Slot& slot(StatusLabel label) { return slots_[static_cast<std::size_t>(label)]; }
    const Slot& slot(StatusLabel label) const { return slots_[static_cast<std::size_t>(label)]; }

    std::array<Slot, kStatusLabelControls.size()> slots_;
    std::vector<std::string> ruleList_;
    uint32_t ruleListChanges_ = 0;
};

}  // namespace turing::form
