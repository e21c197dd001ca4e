#include <gtest/gtest.h>

#include "form/Layout.h"
#include "form/StatusRecord.h"

namespace {

using turing::StatusLabel;
using turing::form::StatusRecord;

constexpr StatusLabel kLabels[] = {StatusLabel::Label3, StatusLabel::Label4, StatusLabel::Label6, StatusLabel::Label12,
                                   StatusLabel::Label14};

TEST(StatusRecordTest, LabelsShowTheirLayoutCaptionsUntilFirstWritten) {
    const StatusRecord record;
    const char* const captions[] = {"...", "...", "Label6", "Label12", "Label14"};
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        EXPECT_EQ(record.text(kLabels[i]), captions[i]) << i;
        EXPECT_FALSE(record.written(kLabels[i])) << i;
        EXPECT_EQ(record.changes(kLabels[i]), 0u) << i;
    }
    // The recorders that keep their own copy of the captions agree with the layout.
    for (std::size_t i = 0; i < std::size(kLabels); ++i) EXPECT_EQ(turing::kLayoutCaptions[i], captions[i]) << i;
}

TEST(StatusRecordTest, TheLatestWriteShowsAndEveryWriteCountsForItsLabelOnly) {
    StatusRecord record;
    record.SetLabelNumber(StatusLabel::Label14, -2147483647 - 1);
    EXPECT_EQ(record.text(StatusLabel::Label14), "-2147483648");
    record.SetLabel(StatusLabel::Label14, "\xC0\xE1");
    EXPECT_EQ(record.text(StatusLabel::Label14), "\xC0\xE1");
    record.SetLabelNumber(StatusLabel::Label14, 7);
    EXPECT_EQ(record.text(StatusLabel::Label14), "7");
    // The same text again is still a write.
    record.SetLabel(StatusLabel::Label3, "...");
    EXPECT_EQ(record.changes(StatusLabel::Label14), 3u);
    EXPECT_EQ(record.changes(StatusLabel::Label3), 1u);
    EXPECT_TRUE(record.written(StatusLabel::Label3));
    EXPECT_FALSE(record.written(StatusLabel::Label4));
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
    EXPECT_EQ(record.ruleListChanges(), 4u);
}

}  // namespace
