// A tape given in place of line 2 loads like a file whose line 2 was
// replaced, and every place it reports is one in the user's own file.
#include <string>
#include <vector>

#include "tests/programfile/LoadOutcome.h"
#include "tests/programfile/LoaderFixture.h"
#include "tests/programfile/TempFiles.h"

namespace turing::testing {
namespace {

TEST(TapeReplacementTest, LineTwoIsReplacedByTheLineRule) {
    struct Case {
        std::string file;
        std::string tape;
        std::string replaced;
    };
    const std::vector<Case> cases = {
        {"t\r\nold\r\nrest", "new", "t\r\nnew\r\nrest"},
        {"t\rold\rrest", "longer tape", "t\rlonger tape\rrest"},
        {"t\r\nold", "new", "t\r\nnew"},
        {"t\r\nold\x1arest\r\n", "", "t\r\n\x1arest\r\n"},
        {"t\r\n", "new", "t\r\nnew"},
        {"t\r\rX", "new", "t\rnew\rX"},
        {"t\n\r\nold\r\n", "new", "t\n\r\nnew\r\n"},
        // A file that ends inside line 1 gets a line end, the tape and a line end.
        {"title", "new", "title\r\nnew\r\n"},
        {"", "new", "\r\nnew\r\n"},
        {"ti\x1atle\r\nx", "new", "ti\r\nnew\r\n\x1atle\r\nx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.file));
        const ProgramText text(c.file, c.tape);
        EXPECT_EQ(text.str(), c.replaced);
        ASSERT_EQ(text.size(), c.replaced.size());
        EXPECT_EQ(text.file(), c.file);
        // Copies that start anywhere and cross the pieces' edges.
        for (std::size_t at = 0; at <= c.replaced.size(); ++at) {
            char piece[3] = {};
            const std::size_t n = text.CopyAt(at, piece, sizeof piece);
            ASSERT_EQ(std::string(piece, n), c.replaced.substr(at, 3)) << "at " << at;
        }
    }
}

constexpr std::string_view kBadSecondRule = "Title line\r\nabba\r\n\r\n3\r\n2\r\n1 a b 1\r\n1 b R x\r\n";

TEST(TapeReplacementTest, LoadsLikeTheFileWithLineTwoReplaced) {
    struct Case {
        std::string file;
        std::string tape;
    };
    const std::vector<Case> cases = {
        {std::string(kWorkedExample), "1011"},
        {std::string(kWorkedExample), ""},
        {std::string(kWorkedExample), std::string(300'000, '1')},
        {std::string(kBadSecondRule), "a longer tape than before"},
        {"t\r\nab\r\n\r\n9\r\n-2\r\n", "xy"},
        {"t\r\nold", "new"},
        // A CR or an end mark in the tape ends line 2 as it would in a file.
        {std::string(kWorkedExample), "ab\r3\r\n1\r\n1 a b 0"},
        {std::string(kWorkedExample),
         "ab\x1a"
         "cd"},
        {std::string(kWorkedExample), "a\nb"},
        {"title", "ab"},
        {"t\x1a\r\nab\r\n\r\n1\r\n0\r\n", "ab"},
    };
    TempFolder files;
    for (const Case& c : cases) {
        for (const bool overEarlier : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(c.file) + " with tape " +
                         ::testing::PrintToString(c.tape.substr(0, 40)) +
                         (overEarlier ? ", over an earlier program" : ""));
            const ProgramText text(c.file, c.tape);
            const std::string replacedFile = files.write(text.str());
            const LoadOutcome fromFile =
                LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTraced(m, replacedFile, t); }, overEarlier);
            const LoadOutcome inMemory =
                LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, text, t); }, overEarlier);
            ExpectSameMachine(inMemory, fromFile);
        }
    }
}

// A program loaded once takes another tape without reading its rules again,
// and ends as the whole load of the file with that tape does, over a machine
// as start-up leaves it or over an earlier program with more rules.
TEST(TapeReplacementTest, LoadAgainEndsAsTheWholeLoad) {
    const std::string shortTable = "t\r\nxy\r\n\r\n1\r\n1\r\n1 x R 0\r\n";
    for (const std::string& file : {std::string(kWorkedExample), shortTable}) {
        Machine once;
        LoadTrace trace;
        LoadProgramTextTraced(once, ProgramText(file, ""), trace);
        for (const std::string& tape : {std::string("1011"), std::string(), std::string(5000, '1'),
                                        std::string("a\nb \t^"), std::string("\xE0\xFF")}) {
            for (const bool overEarlier : {false, true}) {
                SCOPED_TRACE(::testing::PrintToString(file) + " with tape " +
                             ::testing::PrintToString(tape.substr(0, 20)) +
                             (overEarlier ? ", over an earlier program" : ""));
                ASSERT_TRUE(IsWholeTapeLine(tape));
                const LoadOutcome whole = LoadOutcomeOf(
                    [&](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, ProgramText(file, tape), t); },
                    overEarlier);
                const LoadOutcome again = LoadOutcomeOf(
                    [&](Machine& m, LoadTrace&) { LoadAgain(m, once, trace.stateCount, tape); }, overEarlier);
                ExpectSameMachine(again, whole);
            }
        }
    }
    // A CR or an end mark would end line 2 early: such a tape takes the whole load.
    EXPECT_FALSE(IsWholeTapeLine("ab\rcd"));
    EXPECT_FALSE(IsWholeTapeLine("ab\x1a"));
}

// Whatever the length of the tape given, a failure after it and the trace of
// a load are placed where they are in the file itself.
TEST(TapeReplacementTest, PlacesAreThoseOfTheUsersFile) {
    TempFolder files;
    for (const std::string_view file : {kWorkedExample, kBadSecondRule}) {
        const std::string name = files.write(file);
        const LoadOutcome own = LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTraced(m, name, t); }, false);
        for (const std::string tape : {"", "ab", "a much longer tape than line 2 holds\nwith an LF in it"}) {
            SCOPED_TRACE(::testing::PrintToString(file) + " with tape " + ::testing::PrintToString(tape));
            const ProgramText text(file, tape);
            const LoadOutcome replaced =
                LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, text, t); }, false);
            EXPECT_EQ(replaced.error, own.error);
            ExpectSamePlaces(replaced, own);
        }
    }
    // The bad new state of rule 2 stands on line 7, column 7, of the file.
    const LoadOutcome bad = LoadOutcomeOf(
        [](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, ProgramText(kBadSecondRule, "0123456789"), t); },
        false);
    EXPECT_EQ(bad.where.line, 7u);
    EXPECT_EQ(bad.where.column, 7u);
    EXPECT_EQ(bad.where.offset, kBadSecondRule.find(" x") + 1);
    EXPECT_EQ(bad.where.ruleText, "1 b R x");
}

TEST(TapeReplacementTest, FailuresPlacedInTheUsersLinesOrInTheGivenTape) {
    struct Case {
        const char* what;
        std::string file;
        std::string tape;
        const char* error;
        uint64_t line;
        uint64_t column;
        uint64_t offset;
        bool inGivenTape;
    };
    const std::vector<Case> cases = {
        // The file reads as one line: its own first LF is the finding, not
        // the end of a copy with the tape on a line of its own.
        {"LF line ends", "t\nabba\n\n1\n0\n", "1011", "Lines end in LF; program files need CR LF or CR line ends", 1, 2,
         1, false},
        {"one line without any line end", "title", "1011", "Program file ends before its rule count", 1, 6, 5, false},
        {"end mark in the given tape", std::string(kWorkedExample), "ab\x1a", "Program file ends before its rule count",
         2, 3, 12, true},
        {"end mark in a tape after one line", "title", "x\x1a", "Program file ends before its rule count", 2, 2, 5,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramText text(c.file, c.tape);
        const LoadOutcome outcome =
            LoadOutcomeOf([&](Machine& m, LoadTrace& t) { LoadProgramTextTraced(m, text, t); }, false);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.where.line, c.line);
        EXPECT_EQ(outcome.where.column, c.column);
        EXPECT_EQ(outcome.where.offset, c.offset);
        EXPECT_EQ(outcome.where.inGivenTape, c.inGivenTape);
    }
}

}  // namespace
}  // namespace turing::testing
