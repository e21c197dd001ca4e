#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DecimalText.h"
#include "core/MachineView.h"

namespace turing {

// A view that keeps what the window would show: the label texts (their layout
// captions until first written), the rule list, and the drawings asked for.
class StatusRecorder : public MachineView {
public:
    struct Drawing {
        std::string tape;  // the tape as it stood when drawn
        int32_t index;
        int shift;
    };

    void SetLabel(StatusLabel label, std::string_view text) override;
    void SetLabelNumber(StatusLabel label, int32_t value) override;
    void ClearRuleList() override { ruleList.clear(); }
    void AddRuleLine(std::string_view line) override { ruleList.emplace_back(line); }
    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override { ++repaints; }
    void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) override;

    const std::string& text(StatusLabel label) const { return labels[static_cast<std::size_t>(label)]; }
    // How often each label was written.
    int writes(StatusLabel label) const { return labelWrites[static_cast<std::size_t>(label)]; }

    std::array<std::string, 5> labels{std::string(kLayoutCaptions[0]), std::string(kLayoutCaptions[1]),
                                      std::string(kLayoutCaptions[2]), std::string(kLayoutCaptions[3]),
                                      std::string(kLayoutCaptions[4])};
    std::array<int, 5> labelWrites{};
    std::vector<std::string> ruleList;
    std::vector<Drawing> drawings;
    std::vector<Drawing> inPlaceRedraws;  // each at shift 0
    int repaints = 0;
    // Keep a copy of the tape with each drawing (off for long runs).
    bool keepDrawnTapes = true;
};

}  // namespace turing
