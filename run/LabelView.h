#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MachineView.h"

namespace turing::run {

// A view that keeps only the latest text of each label and the rule list.
// Numbers are kept as numbers and turned into text only when asked for, so a
// long run pays nothing per step but a store; drawings are ignored.
class LabelView : public MachineView {
public:
    void SetLabel(StatusLabel label, std::string_view text) override;
    void SetLabelNumber(StatusLabel label, int32_t value) override;
    void ClearRuleList() override { ruleList_.clear(); }
    void AddRuleLine(std::string_view line) override { ruleList_.emplace_back(line); }
    void DrawStrip(const TapeBuffer&, int32_t, int) override {}
    void RepaintStrip() override {}
    void RedrawStripInPlace(const TapeBuffer&, int32_t) override {}

    // The text the window would show now (the layout caption until first written).
    std::string text(StatusLabel label) const;
    // Whether anything has written the label since the window was made.
    bool written(StatusLabel label) const { return slots_[static_cast<std::size_t>(label)].written; }
    const std::vector<std::string>& ruleList() const { return ruleList_; }

private:
    struct Slot {
        bool isNumber = false;
        int32_t number = 0;
        std::string text;
        bool written = false;
    };
    std::array<Slot, 5> slots_{Slot{false, 0, std::string(kLayoutCaptions[0])},
                               Slot{false, 0, std::string(kLayoutCaptions[1])},
                               Slot{false, 0, std::string(kLayoutCaptions[2])},
                               Slot{false, 0, std::string(kLayoutCaptions[3])},
                               Slot{false, 0, std::string(kLayoutCaptions[4])}};
    std::vector<std::string> ruleList_;
};

}  // namespace turing::run
