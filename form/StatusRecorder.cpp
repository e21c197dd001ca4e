/*
 * Logs each strip drawing in a list, with a copy of the tape's cells when keepDrawnTapes is set
 * and an empty string otherwise.
 */
#include "form/StatusRecorder.h"

#include "core/TapeBuffer.h"

namespace turing::form {

void StatusRecorder::DrawStrip(const TapeBuffer& tape, int32_t index, int shift) {
    drawings.push_back({keepDrawnTapes ? tape.str() : std::string(), index, shift});
}

void StatusRecorder::RedrawStripInPlace(const TapeBuffer& tape, int32_t index) {
    inPlaceRedraws.push_back({keepDrawnTapes ? tape.str() : std::string(), index, 0});
}

std::array<std::string, kStatusLabelControls.size()> StatusRecorder::labels() const {
    std::array<std::string, kStatusLabelControls.size()> texts;
    // The cast relies on StatusLabel's values running from 0 in the order of kStatusLabelControls.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = text(static_cast<StatusLabel>(i));
    return texts;
}

}  // namespace turing::form
