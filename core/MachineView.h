#pragma once

#include <cstdint>
#include <string_view>

namespace turing {

class TapeBuffer;

// The status outputs the machine writes: the state, the head position, the
// tape counter, the count of states the program file gives, the step count.
enum class StatusLabel { State, HeadPosition, TapeLength, StateCount, CallCount };

// What the machine tells its window. Texts are single-byte (code page 1251)
// strings. The window implements it; tests record it; the headless runner may
// leave the machine without one.
class MachineView {
public:
    virtual ~MachineView() = default;

    virtual void SetLabel(StatusLabel label, std::string_view text) = 0;
    // A label showing a number as signed decimal text.
    virtual void SetLabelNumber(StatusLabel label, int32_t value) = 0;

    virtual void ClearRuleList() = 0;
    virtual void AddRuleLine(std::string_view line) = 0;

    // Draw the strip: display cells 1..45 show tape offsets index+1..index+45,
    // every cell `shift` pixels left of its resting place.
    virtual void DrawStrip(const TapeBuffer& tape, int32_t index, int shift) = 0;
    // Paint the strip on the screen now, not at the next paint.
    virtual void RepaintStrip() = 0;
    // Draw the strip again from the tape as it stands, at `index` and shift
    // 0, and paint it now; nothing grows. A write with no move playing uses
    // it, so the written symbol shows at once.
    virtual void RedrawStripInPlace(const TapeBuffer& tape, int32_t index) = 0;
};

}  // namespace turing
