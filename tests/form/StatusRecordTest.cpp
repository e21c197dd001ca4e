/*
 * Checks a record that keeps what the status labels and the rule list show, along with counts of
 * the writes to them. Each label has its own text, written flag and change count, so a write can
 * be noticed even when the text stays the same. The rule list has a single count for added lines
 * and clearings together.
 */
#include <gtest/gtest.h>

#include "form/Layout.h"
#include "form/StatusRecord.h"

namespace {

using turing::StatusLabel;
using turing::form::StatusRecord;

// The captions in the first test pair with these labels by index, so both must keep the same
// order.
constexpr StatusLabel kLabels[] = {StatusLabel::State, StatusLabel::HeadPosition, StatusLabel::TapeLength,
                                   StatusLabel::StateCount, StatusLabel::CallCount};

TEST(StatusRecordTest, LabelsShowTheirLayoutCaptionsUntilFirstWritten) {
    const StatusRecord record;
    const char* const captions[] = {"...", "...", "Label6", "Label12", "Label14"};
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        EXPECT_EQ(record.text(kLabels[i]), captions[i]) << i;
        EXPECT_FALSE(record.written(kLabels[i])) << i;
        EXPECT_EQ(record.changes(kLabels[i]), 0u) << i;
    }
}

TEST(StatusRecordTest, TheLatestWriteShowsAndEveryWriteCountsForItsLabelOnly) {
    StatusRecord record;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int.
    record.SetLabelNumber(StatusLabel::CallCount, -2147483647 - 1);
    EXPECT_EQ(record.text(StatusLabel::CallCount), "-2147483648");
    record.SetLabel(StatusLabel::CallCount, "\xC0\xE1");
    EXPECT_EQ(record.text(StatusLabel::CallCount), "\xC0\xE1");
    record.SetLabelNumber(StatusLabel::CallCount, 7);
    EXPECT_EQ(record.text(StatusLabel::CallCount), "7");
    // The same text again is still a write.
    record.SetLabel(StatusLabel::State, "...");
    EXPECT_EQ(record.changes(StatusLabel::CallCount), 3u);
    EXPECT_EQ(record.changes(StatusLabel::State), 1u);
    EXPECT_TRUE(record.written(StatusLabel::State));
    EXPECT_FALSE(record.written(StatusLabel::HeadPosition));
}

TEST(StatusRecordTest, TheRuleListCountsEveryClearingAndEveryLine) {
    StatusRecord record;
    record.AddRuleLine("1 a 1 R");
    record.AddRuleLine("1 ^ 0 ^");
    EXPECT_EQ(record.ruleList(), (std::vector<std::string>{"1 a 1 R", "1 ^ 0 ^"}));
    EXPECT_EQ(record.ruleListChanges(), 2u);
    // Clearing an empty list still tells the painter to look again.
    record.ClearRuleList();
    record.ClearRuleList();
    EXPECT_TRUE(record.ruleList().empty());
    // Two added lines and two clearings make 4: a clearing counts once, however many lines it
    // removes.
    EXPECT_EQ(record.ruleListChanges(), 4u);
}

}  // namespace
