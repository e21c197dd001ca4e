#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "LoaderFixture.h"

namespace turing::testing {
namespace {

// Four rules, loaded before each failing load.
constexpr std::string_view kOldProgram =
    "old\r\nOLDTAPE\r\n\r\n4\r\n4\r\n1 a A 1\r\n2 b B 2\r\n3 c C 3\r\n4 d D 4\r\n";
const std::vector<TRule> kOldTable = {{}, {1, 'A', 'a', 1}, {2, 'B', 'b', 2}, {3, 'C', 'c', 3}, {4, 'D', 'd', 4}};

class LoaderFailureTest : public LoaderTest {
protected:
    void SetUp() override {
        loadOk(kOldProgram);
        machine.HeadPos = 3;
        oldList = view.ruleList;
        oldTapeCounter = machine.TapeCounter;
        oldDrawings = view.drawings.size();
    }

    std::vector<std::string> oldList;
    int32_t oldTapeCounter = 0;
    std::size_t oldDrawings = 0;
};

TEST_F(LoaderFailureTest, EachFailureLeavesWhatTheStepsBeforeItChanged) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        std::string tape;  // line 2 as read
        int32_t ruleCount;
        const char* label12;
        std::vector<TRule> table;
        std::size_t listLines;  // of the new program; 4 means the old list survives
    };
    const std::vector<Case> cases = {
        {"line 4 no number", "t\r\nnew\r\n\r\nfour\r\n2\r\n", "Invalid numeric input", "new", 0, "4", kOldTable, 4},
        {"line 5 no number", "t\r\nnew\r\n\r\n7\r\n2word\r\n", "Invalid numeric input", "new", 0, "7", kOldTable, 4},
        {"count -2", "t\r\nnew\r\n\r\n7\r\n-2\r\n1 a b 1\r\n", "Range check error", "new", -2, "7", kOldTable, 4},
        {"count 32768", "t\r\nnew\r\n\r\n7\r\n32768\r\n", "Range check error", "new", 32768, "7", kOldTable, 4},
        {"count 2147483647 with one rule", "t\r\nnew\r\n\r\n7\r\n2147483647\r\n1 a b 1\r\n", "Range check error",
         "new", 2147483647, "7", kOldTable, 4},
        {"rule 3 of 5", "t\r\nnew\r\n\r\n7\r\n5\r\n1 x y 1\r\n2 x y 2\r\n3. x y 3\r\n4 x y 4\r\n5 x y 5\r\n",
         "Invalid numeric input", "new", 5, "7",
         {{}, {1, 'y', 'x', 1}, {2, 'y', 'x', 2}, kOldTable[3], kOldTable[4], {}}, 2},
        {"to-state of rule 1", "t\r\nnew\r\n\r\n7\r\n1\r\n1 x y z\r\n", "Invalid numeric input", "new", 1, "7",
         {{}, kOldTable[1]}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto error = load(c.bytes);
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), c.message);
        EXPECT_EQ(machine.Tape.view(), c.tape);
        EXPECT_EQ(machine.RuleCount, c.ruleCount);
        EXPECT_EQ(view.text(StatusLabel::Label12), c.label12);
        EXPECT_EQ(TableOf(machine), c.table);
        if (c.listLines == 4)
            EXPECT_EQ(view.ruleList, oldList);
        else
            EXPECT_EQ(view.ruleList.size(), c.listLines);
        // No redraw, no shift of the head, no growth.
        EXPECT_EQ(machine.HeadPos, 3);
        EXPECT_EQ(machine.TapeCounter, oldTapeCounter);
        EXPECT_EQ(view.drawings.size(), oldDrawings);
    }
}

TEST_F(LoaderFailureTest, CommentAfterARuleStopsTheNextRule) {
    const auto error = load("Title line\r\nabba\r\n\r\n3\r\n2\r\n1 a b 1 ; first\r\n1 b\tR 0\r\n");
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Invalid numeric input");
    EXPECT_EQ(machine.Rules[1], (TRule{1, 'b', 'a', 1}));
    EXPECT_EQ(view.ruleList, (std::vector<std::string>{" q1 a  ->  b q1 "}));
}

#if defined(__SANITIZE_ADDRESS__)
#define TURING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TURING_ASAN 1
#endif
#endif

#ifndef TURING_ASAN
// Runs in a child process: exits with 0 when the load failed with "Out of memory".
[[noreturn]] void LoadUnderMemoryLimit(Machine& machine, const std::string& name) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    try {
        LoadProgram(machine, name);
    } catch (const LoadError& error) {
        _exit(std::string(error.what()) == "Out of memory" ? 0 : 1);
    }
    _exit(2);
}

// A tape line larger than the memory the process may use ends the load with a
// message instead of killing the program. (The address sanitizer's allocator
// cannot run under an address-space limit, so that build leaves it out.)
TEST_F(LoaderFailureTest, TapeBeyondTheMemoryLimitFailsWithAMessage) {
    // A sparse file: 4 GiB of zero bytes in line 2, no disk space used.
    const std::string name = files.write("t\r\n");
    ASSERT_EQ(truncate(name.c_str(), 4LL << 30), 0);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(LoadUnderMemoryLimit(machine, name), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace turing::testing
