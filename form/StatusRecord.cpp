/*
 * Stores the latest value of each status label and the lines of the rule list, and raises a
 * counter on every write, even one that repeats the old value.
 */
#include "form/StatusRecord.h"

#include "core/DecimalText.h"
#include "form/Layout.h"

namespace turing::form {

// The layout's captions of these labels are plain ASCII, the same bytes in
// code page 1251.
StatusRecord::StatusRecord() {
    // Filled in directly, not through SetLabel, so the change counts stay 0 and written() is still
    // false.
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].text = ControlNamed(kStatusLabelControls[i]).content;
}

void StatusRecord::SetLabel(StatusLabel label, std::string_view text) {
    Slot& s = slot(label);
    s.isNumber = false;
    ++s.changes;
    s.text.assign(text);
}

void StatusRecord::SetLabelNumber(StatusLabel label, int32_t value) {
    Slot& s = slot(label);
    // The old text stays in the slot, unread while this flag is set.
    s.isNumber = true;
    ++s.changes;
    s.number = value;
}

void StatusRecord::ClearRuleList() {
    ruleList_.clear();
    ++ruleListChanges_;
}

void StatusRecord::AddRuleLine(std::string_view line) {
    ruleList_.emplace_back(line);
    ++ruleListChanges_;
}

std::string StatusRecord::text(StatusLabel label) const {
    const Slot& s = slot(label);
    return s.isNumber ? DecimalText(s.number) : s.text;
}

}  // namespace turing::form
