/*
 * Feeds the loader broken programs and checks the message, the place it reports and exactly which
 * parts of the machine had changed by then. LoaderFailureTest first loads a four-rule program, so
 * that whatever a failing load does not touch is still recognisable. A load works through the file
 * in order and undoes nothing, which is why the expected state mixes old and new values. The last
 * test caps the address space in child processes to show that running out of memory also ends in a
 * LoadError.
 */
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "programfile/FileContents.h"
#include "programfile/Reader.h"
#include "tests/programfile/LoaderFixture.h"

namespace turing::testing {
namespace {

// Four rules, loaded before each failing load.
constexpr std::string_view kOldProgram = "old\r\nOLDTAPE\r\n\r\n4\r\n4\r\n1 a A 1\r\n2 b B 2\r\n3 c C 3\r\n4 d D 4\r\n";
// Entry 0 is unused because rules count from 1. An entry holds from-state, written symbol, read
// symbol and to-state, so "1 a A 1" becomes {1, 'A', 'a', 1}.
const std::vector<TRule> kOldTable = {{}, {1, 'A', 'a', 1}, {2, 'B', 'b', 2}, {3, 'C', 'c', 3}, {4, 'D', 'd', 4}};

class LoaderFailureTest : public LoaderTest {
protected:
    void SetUp() override {
        loadOk(kOldProgram);
        // A head position that a load would not leave by itself, so a reset or shift by the
        // failing load shows.
        machine.HeadPos = 3;
        oldList = view.ruleList();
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
        // The count as read, even when the range check then refused it.
        int32_t ruleCount;
        const char* label12;
        std::vector<TRule> table;
        std::size_t listLines;  // of the new program; 4 means the old list survives
    };
    // For "rule 3 of 5" the table is first resized to six entries, 0 to 5. Rules 1 and 2 are
    // replaced, "3." is no number, so entries 3 and 4 keep the old rules and the added entry 5 is
    // empty. With a bad to-state in rule 1, entry 1 stays old, because a rule is stored only once
    // it is whole, but the list is already cleared. A refused count leaves both table and list
    // alone.
    const std::vector<Case> cases = {
        {"line 4 no number", "t\r\nnew\r\n\r\nfour\r\n2\r\n", "Invalid numeric input", "new", 0, "4", kOldTable, 4},
        {"line 5 no number", "t\r\nnew\r\n\r\n7\r\n2word\r\n", "Invalid numeric input", "new", 0, "7", kOldTable, 4},
        {"count -2", "t\r\nnew\r\n\r\n7\r\n-2\r\n1 a b 1\r\n", "Range check error", "new", -2, "7", kOldTable, 4},
        {"count 32768", "t\r\nnew\r\n\r\n7\r\n32768\r\n", "Range check error", "new", 32768, "7", kOldTable, 4},
        {"count 2147483647 with one rule", "t\r\nnew\r\n\r\n7\r\n2147483647\r\n1 a b 1\r\n", "Range check error", "new",
         2147483647, "7", kOldTable, 4},
        {"rule 3 of 5",
         "t\r\nnew\r\n\r\n7\r\n5\r\n1 x y 1\r\n2 x y 2\r\n3. x y 3\r\n4 x y 4\r\n5 x y 5\r\n",
         "Invalid numeric input",
         "new",
         5,
         "7",
         {{}, {1, 'y', 'x', 1}, {2, 'y', 'x', 2}, kOldTable[3], kOldTable[4], {}},
         2},
        {"to-state of rule 1",
         "t\r\nnew\r\n\r\n7\r\n1\r\n1 x y z\r\n",
         "Invalid numeric input",
         "new",
         1,
         "7",
         {{}, kOldTable[1]},
         0},
        // A file that ends before line 5's count fails where the count is checked.
        {"LF line ends", "t\nnew\n\n7\n2\n1 a b 0\n", "Lines end in LF; program files need CR LF or CR line ends", "",
         0, "0", kOldTable, 4},
        {"LF line ends, a CR only after the end mark", "t\nnew\n\x1a\r\n",
         "Lines end in LF; program files need CR LF or CR line ends", "", 0, "0", kOldTable, 4},
        {"empty file", "", "Program file ends before its rule count", "", 0, "0", kOldTable, 4},
        {"end of file inside line 2", "t\r\nne", "Program file ends before its rule count", "ne", 0, "0", kOldTable, 4},
        {"end mark before line 5",
         "t\r\nnew\r\n\r\n7\r\n\x1a"
         "2\r\n",
         "Program file ends before its rule count", "new", 0, "7", kOldTable, 4},
        {"LF in line 2 of a CR LF file that ends after line 4", "t\r\nne\nw\r\n\r\n7\r\n",
         "Program file ends before its rule count", "ne\nw", 0, "7", kOldTable, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the old program back; the framework's own call serves only the first
        // one.
        SetUp();
        const auto error = load(c.bytes);
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), c.message);
        EXPECT_EQ(machine.Tape.view(), c.tape);
        EXPECT_EQ(machine.RuleCount, c.ruleCount);
        EXPECT_EQ(view.text(StatusLabel::StateCount), c.label12);
        EXPECT_EQ(TableOf(machine), c.table);
        // Four lines stand for the untouched old list, so its text is compared and not just its
        // length.
        if (c.listLines == 4) EXPECT_EQ(view.ruleList(), oldList);
        else EXPECT_EQ(view.ruleList().size(), c.listLines);
        // No redraw, no shift of the head, no growth.
        EXPECT_EQ(machine.HeadPos, 3);
        EXPECT_EQ(machine.TapeCounter, oldTapeCounter);
        EXPECT_EQ(view.drawings.size(), oldDrawings);
    }
}

// Lines as an editor counts them: CR LF, CR and LF each end one.
TEST_F(LoaderTest, EachFailureIsLocated) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
        // Line and column count from 1.
        uint64_t line;
        uint64_t column;
        LoadItem item;
        // 0 when the failure is not inside a rule.
        int32_t rule;
        // The text that was refused, empty when the file ended before the count.
        std::string found;
    };
    // Spans several fills of the read buffer and ends in the middle of one, so the position must
    // be carried across refills.
    const std::string longLine(3 * Reader::kBufferSize + 7, 'x');
    const std::vector<Case> cases = {
        {"line 4", "t\r\nab\r\n\r\nfour\r\n2\r\n", "Invalid numeric input", 4, 1, LoadItem::StateCount, 0, "four"},
        {"line 5 after a tab", "t\r\nab\r\n\r\n3\r\n\t2word\r\n", "Invalid numeric input", 5, 2, LoadItem::RuleCount, 0,
         "2word"},
        {"count below -1", "t\r\nab\r\n\r\n3\r\n  -2\r\n", "Range check error", 5, 3, LoadItem::RuleCount, 0, "-2"},
        {"count above 32767", "t\r\nab\r\n\r\n3\r\n$8000\r\n", "Range check error", 5, 1, LoadItem::RuleCount, 0,
         "$8000"},
        {"from-state of rule 3", "t\r\nab\r\n\r\n3\r\n4\r\n1 a b 2\r\n2 b c 3\r\nq1 c d 0\r\n", "Invalid numeric input",
         8, 1, LoadItem::FromState, 3, "q1"},
        {"to-state of rule 1 on its own line", "t\r\nab\r\n\r\n3\r\n1\r\n1 a b\r\n  q2\r\n", "Invalid numeric input", 7,
         3, LoadItem::ToState, 1, "q2"},
        {"CR line ends", "t\rab\r\r3\r1\r1 a b x\r", "Invalid numeric input", 6, 7, LoadItem::ToState, 1, "x"},
        {"an LF inside line 2 starts an editor line", "t\r\na\nb\r\n\r\nx\r\n", "Invalid numeric input", 5, 1,
         LoadItem::StateCount, 0, "x"},
        {"after a tape line longer than the read buffer", "t\r\n" + longLine + "\r\n\r\n3\r\n   zz\r\n",
         "Invalid numeric input", 5, 4, LoadItem::RuleCount, 0, "zz"},
        // The two ends before the count: the first LF, or the end itself.
        {"LF line ends", "title\nab\n\n3\n1\n", "Lines end in LF; program files need CR LF or CR line ends", 1, 6,
         LoadItem::RuleCount, 0, ""},
        {"empty file", "", "Program file ends before its rule count", 1, 1, LoadItem::RuleCount, 0, ""},
        {"end mark in line 2", "t\r\nab\x1a\r\n\r\n3\r\n1\r\n", "Program file ends before its rule count", 2, 3,
         LoadItem::RuleCount, 0, ""},
        {"ends after line 4", "t\r\nab\r\n\r\n3\r\n", "Program file ends before its rule count", 5, 1,
         LoadItem::RuleCount, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run on one machine without a reset, because only the error object is examined.
        const auto error = load(c.bytes);
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), c.message);
        const LoadLocation& where = error->location();
        EXPECT_EQ(where.line, c.line);
        EXPECT_EQ(where.column, c.column);
        EXPECT_EQ(where.item, c.item);
        EXPECT_EQ(where.rule, c.rule);
        EXPECT_EQ(where.found, c.found);
    }
}

TEST_F(LoaderTest, FailureToOpenHasNoPlaceInTheFile) {
    const auto error = loadFile(files.path() + "/missing.mt");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->location().line, 0u);
    EXPECT_EQ(error->location().item, LoadItem::File);
}

TEST_F(LoaderFailureTest, CommentAfterARuleStopsTheNextRule) {
    // Rule 1 is complete at its to-state, and the rest of the line is not skipped. The loader
    // looks for rule 2's from-state next and meets ";", so rule 1 is stored and listed and the
    // load then fails.
    const auto error = load("Title line\r\nabba\r\n\r\n3\r\n2\r\n1 a b 1 ; first\r\n1 b\tR 0\r\n");
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Invalid numeric input");
    EXPECT_EQ(machine.Rules[1], (TRule{1, 'b', 'a', 1}));
    EXPECT_EQ(view.ruleList(), (std::vector<std::string>{" q1 a  ->  b q1 "}));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That test is
// nested because a preprocessor without __has_feature could not parse the call on a shared line.
#define TURING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TURING_ASAN 1
#endif
#endif

#ifndef TURING_ASAN
// Runs in a child process: exits with 0 when `use` failed with "Out of memory"
// under a limit of 512 MiB more address space than the process already has.
[[noreturn]] void UnderMemoryLimit(const std::function<void()>& use) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The first number in statm is the process's total size in pages; times the page size it gives
    // bytes, and 512u << 20 adds 536870912 more.
    const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
    // The hard limit is lowered too, which cannot be undone, but the child exits straight
    // afterwards.
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    try {
        use();
    } catch (const LoadError& error) {
        // Exit code 1 means a different message, 2 that `use` finished without a LoadError.
        _exit(std::string(error.what()) == "Out of memory" ? 0 : 1);
    }
    _exit(2);
}

// A tape line larger than the memory the process may use ends the load or the
// read with a message instead of killing the program. (The address
// sanitizer's allocator cannot run under an address-space limit, so that
// build leaves it out.)
TEST_F(LoaderFailureTest, TapeBeyondTheMemoryLimitFailsWithAMessage) {
    // A sparse file: 4 GiB of zero bytes in line 2, no disk space used.
    const std::string name = files.write("t\r\n");
    ASSERT_EQ(truncate(name.c_str(), 4LL << 30), 0);
    // The same bytes in memory: untouched pages, mapped before the limit.
    constexpr std::size_t kSize = std::size_t{4} << 30;
    // The child measures its size with this mapping included, so the 512 MiB on top remain for
    // what the load itself allocates.
    void* mapped = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    // Touches only the first page; the others still read as zero bytes, like the sparse file.
    std::memcpy(mapped, "t\r\n", 3);
    const ProgramText inMemory(std::string_view(static_cast<const char*>(mapped), kSize));

    // The fast style forks and runs the statement directly, so the child inherits the mapping and
    // the file name prepared above.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(UnderMemoryLimit([&] { LoadProgram(machine, name); }), ::testing::ExitedWithCode(0), "") << "load";
    EXPECT_EXIT(UnderMemoryLimit([&] { ReadProgramFile(name); }), ::testing::ExitedWithCode(0), "") << "read";
    EXPECT_EXIT(UnderMemoryLimit([&] { LoadProgramText(machine, inMemory); }), ::testing::ExitedWithCode(0), "")
        << "load from memory";
    // Comes after the last use of inMemory, which was built over these bytes.
    munmap(mapped, kSize);
}
#endif

}  // namespace
}  // namespace turing::testing
