#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "form/StatusRecord.h"

namespace turing::testing {

// The status record that also keeps the drawings asked for: what tests and
// the fuzz targets compare the machine's outputs by.
class DrawingRecord : public form::StatusRecord {
public:
    struct Drawing {
        std::string tape;  // the tape as it stood when drawn
        int32_t index;
        int shift;
    };

    void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override { ++repaints; }
    void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) override;

    // How often each label was written.
    int writes(StatusLabel label) const { return static_cast<int>(changes(label)); }
    // Every label's text, in StatusLabel's order.
    std::array<std::string, form::kStatusLabelControls.size()> labels() const;

    std::vector<Drawing> drawings;
    std::vector<Drawing> inPlaceRedraws;  // each at shift 0
    int repaints = 0;
    // Keep a copy of the tape with each drawing (off for long runs).
    bool keepDrawnTapes = true;
};

}  // namespace turing::testing
