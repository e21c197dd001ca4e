/*
 * Each setter overwrites one slot and flips isNumber, which tells text() which of the slot's two
 * values is current; the other value stays behind stale and must not be read on its own.
 */
#include "run/LabelView.h"

#include "core/DecimalText.h"

namespace turing::run {

void LabelView::SetLabel(StatusLabel label, std::string_view text) {
    Slot& slot = slots_[static_cast<std::size_t>(label)];
    slot.isNumber = false;
    slot.written = true;
    slot.text.assign(text);
}

void LabelView::SetLabelNumber(StatusLabel label, int32_t value) {
    Slot& slot = slots_[static_cast<std::size_t>(label)];
    slot.isNumber = true;
    slot.written = true;
    slot.number = value;
}

std::string LabelView::text(StatusLabel label) const {
    const Slot& slot = slots_[static_cast<std::size_t>(label)];
    return slot.isNumber ? DecimalText(slot.number) : slot.text;
}

}  // namespace turing::run
