#include "tests/support/DrawingRecord.h"

#include "core/TapeBuffer.h"

namespace turing::testing {

void DrawingRecord::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    drawings.push_back({keepDrawnTapes ? tape.str() : std::string(), index, shift});
}

void DrawingRecord::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) {
    inPlaceRedraws.push_back({keepDrawnTapes ? tape.str() : std::string(), index, 0});
}

std::array<std::string, form::kStatusLabelControls.size()> DrawingRecord::labels() const {
    std::array<std::string, form::kStatusLabelControls.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = text(static_cast<StatusLabel>(i));
    return texts;
}

}  // namespace turing::testing
