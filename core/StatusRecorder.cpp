/*
 * Keeps label writes and drawing requests in memory, with numbers passing through SetLabel so they
 * are counted like texts.
 */
#include "core/StatusRecorder.h"

#include "core/TapeBuffer.h"

namespace turing {

void StatusRecorder::SetLabel(StatusLabel label, std::string_view text) {
    labels[static_cast<std::size_t>(label)] = std::string(text);
    ++labelWrites[static_cast<std::size_t>(label)];
}

void StatusRecorder::SetLabelNumber(StatusLabel label, int32_t value) { SetLabel(label, DecimalText(value)); }

void StatusRecorder::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    // With keepDrawnTapes off the drawing is still recorded, only its tape is empty.
    drawings.push_back({keepDrawnTapes ? tape.str() : std::string(), index, shift});
}

void StatusRecorder::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) {
    inPlaceRedraws.push_back({keepDrawnTapes ? tape.str() : std::string(), index, 0});
}

}  // namespace turing
