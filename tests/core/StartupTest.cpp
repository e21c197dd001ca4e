/*
 * Checks the start sequence: StartUp puts the banner on the tape, draws it, calls the loader it
 * was given and then Run. An exception from the loader reaches the caller, so Run is skipped and
 * the banner stays.
 */
#include <stdexcept>

#include "core/StartupBanner.h"
#include "tests/core/MachineFixture.h"

namespace turing::testing {
namespace {

using StartupTest = MachineTest;

TEST_F(StartupTest, BannerIsTheSentenceASpaceAndTheCredits) {
    // Code page 1251 has one byte per character, so sizes count characters: the sentence fills
    // indexes 0 to 36 and the space follows at 37.
    EXPECT_EQ(kStartupBanner.size(), 104u);
    EXPECT_EQ(kStartupBanner.substr(0, 6), "\xcc\xe0\xf8\xe8\xed\xe0");  // the first word, in code page 1251
    EXPECT_EQ(kStartupBanner[37], ' ');
    EXPECT_EQ(kStartupBanner.find(kBlank), std::string_view::npos);
}

TEST_F(StartupTest, FailedLoadLeavesTheBannerAndNoRun) {
    std::string loadedName;
    auto failingLoad = [&](Machine&, const std::string& name) {
        loadedName = name;
        throw std::runtime_error("File not found");
    };
    EXPECT_THROW(machine.StartUp(failingLoad), std::runtime_error);

    EXPECT_EQ(loadedName, "prg1.mt");
    EXPECT_EQ(machine.Tape, kStartupBanner);
    EXPECT_EQ(machine.TapeCounter, 50);
    EXPECT_EQ(label(StatusLabel::State), "Undefined");
    EXPECT_EQ(label(StatusLabel::HeadPosition), "0");
    EXPECT_EQ(label(StatusLabel::TapeLength), "45");
    EXPECT_EQ(label(StatusLabel::StateCount), "Label12");
    EXPECT_EQ(label(StatusLabel::CallCount), "Label14");
    ASSERT_EQ(view.drawings.size(), 1u);
    EXPECT_EQ(view.drawings[0].index, 0);
    EXPECT_EQ(machine.CallCount, 0);
    EXPECT_EQ(machine.CurState, 0);
    EXPECT_FALSE(machine.Running);
    EXPECT_FALSE(machine.Moving);
    // With Running and Moving both false, a tick begins no step.
    ticks(3);
    EXPECT_EQ(machine.CallCount, 0);
}

TEST_F(StartupTest, SuccessfulLoadIsFollowedByRun) {
    auto load = [](Machine& m, const std::string&) {
        // HeadPos 0 reads the third character, so the two leading blanks put 'a' under the head,
        // where rule 1 matches it.
        m.Tape.assign("^^ab");
        m.Rules.assign({TRule{}, TRule{1, 'R', 'a', 1}});
        m.RuleCount = 1;
    };
    machine.StartUp(load);
    EXPECT_EQ(label(StatusLabel::CallCount), "1");
    EXPECT_EQ(label(StatusLabel::State), "1");
    EXPECT_TRUE(machine.Running);
    EXPECT_TRUE(machine.Moving);
}

}  // namespace
}  // namespace turing::testing
