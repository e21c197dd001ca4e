#include <string>
#include <tuple>
#include <vector>

#include "tests/programfile/LoaderFixture.h"

namespace turing::testing {
namespace {

// Byte 26, the same as '\x1a' in the texts below, ends a program wherever it stands and is also
// what a symbol reads as past the end.
constexpr char kEnd = 26;
// A rule read wholly past the end: both numbers read as 0 and both symbols as the end mark.
const TRule kMissingRule{0, kEnd, kEnd, 0};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, since an empty one is found everywhere
// and the loop would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A program whose tape is "ab" and whose rules are the given text.
std::string ProgramWithRules(std::string_view count, std::string_view rules) {
    return "t\r\nab\r\n\r\n9\r\n" + std::string(count) + "\r\n" + std::string(rules);
}

TEST_F(LoaderTest, WorkedExample) {
    loadOk(kWorkedExample);

    // One of the two leading blanks comes from the first drawing: the head index drops from 0 to
    // -1, and growing the tape on the left brings it back to 0 and raises the counter from 50 to
    // 51.
    EXPECT_EQ(machine.Tape.view(), "^^abba" + Blanks(25));
    EXPECT_EQ(machine.HeadPos, 0);
    EXPECT_EQ(machine.HeadCell(), 'a');
    EXPECT_EQ(machine.TapeCounter, 51);
    EXPECT_EQ(view.text(StatusLabel::TapeLength), "51");
    EXPECT_EQ(view.text(StatusLabel::StateCount), "3");
    EXPECT_EQ(machine.RuleCount, 2);
    // Rules are numbered from 1, so entry 0 stays a default rule and the table holds one entry
    // more than the count.
    EXPECT_EQ(TableOf(machine), (std::vector<TRule>{{}, {1, 'b', 'a', 1}, {1, 'R', 'b', 0}}));
    EXPECT_EQ(view.ruleList(), (std::vector<std::string>{" q1 a  ->  b q1 ", " q1 b  ->  R q0 "}));
    // Stops the test here if the number of drawings is wrong, because the next lines index both of
    // them.
    ASSERT_EQ(view.drawings.size(), 2u);
    EXPECT_EQ(view.drawings[0].index, 0);
    EXPECT_EQ(view.drawings[1].tape, machine.Tape.str());
    // A load writes neither the state, the head position nor the step count.
    EXPECT_EQ(view.writes(StatusLabel::State), 0);
    EXPECT_EQ(view.writes(StatusLabel::HeadPosition), 0);
    EXPECT_EQ(view.writes(StatusLabel::CallCount), 0);
}

TEST_F(LoaderTest, CarriageReturnAloneEndsLinesLikeCarriageReturnLineFeed) {
    // The tab inside rule 2 stays, so this file differs from the worked example in its line ends
    // alone.
    loadOk(Replace(std::string(kWorkedExample), "\r\n", "\r"));
    EXPECT_EQ(machine.Tape.view(), "^^abba" + Blanks(25));
    EXPECT_EQ(TableOf(machine), (std::vector<TRule>{{}, {1, 'b', 'a', 1}, {1, 'R', 'b', 0}}));
    EXPECT_EQ(view.ruleList().size(), 2u);
}

TEST_F(LoaderTest, LineFeedInsideTheTapeLineIsATapeSymbol) {
    loadOk("t\r\na\nb c\r\n\r\n1\r\n0\r\n");
    EXPECT_EQ(machine.Tape.view(), "^^a\nb c" + Blanks(25));
}

// Where the file ends after line 5, by end mark or physically, decides what
// the rest reads as. (Ending before line 5's count is a failure.)
TEST_F(LoaderTest, WhatLiesPastTheEndReadsAsZeroAndEndMarks) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string tape;
        std::vector<TRule> table;
        std::vector<std::string> list;
    };
    // What the list shows for a counted rule that the file does not contain; such a rule is listed
    // like any other.
    const std::string missingLine = " q0 \x1a  ->  \x1a q0 ";
    const std::vector<Case> cases = {
        {"fewer rules than counted",
         ProgramWithRules("2", "1 a b 1\r\n"),
         "ab",
         {{}, {1, 'b', 'a', 1}, kMissingRule},
         {" q1 a  ->  b q1 ", missingLine}},
        {"end mark inside a rule",
         ProgramWithRules("2", "1 a b 1\r\n2 c\x1a d 3\r\n"),
         "ab",
         {{}, {1, 'b', 'a', 1}, {2, kEnd, 'c', 0}},
         {" q1 a  ->  b q1 ", " q2 c  ->  \x1a q0 "}},
        {"rule cut short by the physical end",
         ProgramWithRules("1", "7 x"),
         "ab",
         {{}, {7, kEnd, 'x', 0}},
         {" q7 x  ->  \x1a q0 "}},
        {"last rule without a line end",
         ProgramWithRules("1", "1 a b 1"),
         "ab",
         {{}, {1, 'b', 'a', 1}},
         {" q1 a  ->  b q1 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadOk(c.bytes);
        // Takes off the 25 blanks on the right and the 2 on the left. There are 2 in each case
        // although the machine is reused, because every one of these loads brings the head back to
        // 0.
        EXPECT_EQ(machine.Tape.view().substr(0, machine.Tape.size() - 25).substr(2), c.tape);
        EXPECT_EQ(TableOf(machine), c.table);
        EXPECT_EQ(view.ruleList(), c.list);
    }
}

// An end mark anywhere makes the file read exactly like the file cut there.
TEST(EndMarkTest, EndMarkAtEveryPlaceLoadsLikeTheFileCutThere) {
    const std::string file = std::string(kWorkedExample) + "3 c d 4\r\n";
    TempFolder files;
    const auto loadInto = [&](Machine& machine, DrawingRecord& view, const std::string& bytes) -> std::string {
        machine.View = &view;
        machine.TapeCounter = 50;
        try {
            LoadProgram(machine, files.write(bytes));
        } catch (const LoadError& error) {
            return error.what();
        }
        return "";
    };
    for (std::size_t at = 0; at <= file.size(); ++at) {
        SCOPED_TRACE("end mark at " + std::to_string(at));
        Machine marked, cut;
        DrawingRecord markedView, cutView;
        const std::string markedError = loadInto(marked, markedView, file.substr(0, at) + '\x1a' + file.substr(at));
        const std::string cutError = loadInto(cut, cutView, file.substr(0, at));
        EXPECT_EQ(markedError, cutError);
        EXPECT_EQ(marked.Tape, cut.Tape);
        EXPECT_EQ(marked.RuleCount, cut.RuleCount);
        EXPECT_EQ(TableOf(marked), TableOf(cut));
        EXPECT_EQ(markedView.ruleList(), cutView.ruleList());
        EXPECT_EQ(markedView.labels(), cutView.labels());
    }
}

TEST_F(LoaderTest, NumberForms) {
    struct Case {
        std::string run;
        std::optional<int32_t> value;  // nullopt: no number
    };
    // Hexadecimal forms fill 32 bits, so $FFFFFFFF is -1 and $100000000 no longer fits; a sign
    // goes with decimal digits only. The cut at 32 characters comes before the conversion: 32
    // zeros and a 7 give 0, while 33 ones become 32 ones, which is still too large.
    const std::vector<Case> cases = {
        {"007", 7},
        {"-0", 0},
        {"+5", 5},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"0x00000000000000000000000000000A", 10},
        // 32 characters make a number; a longer run is cut after 32.
        {std::string(31, '0') + "7", 7},
        {std::string(32, '0') + "7", 0},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"+-1", std::nullopt},
        {"-$1", std::nullopt},
        {"+0x1", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"$1G", std::nullopt},
        {"1,", std::nullopt},
        {"$$1", std::nullopt},
        {std::string(33, '1'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const auto error = load("t\r\nab\r\n\r\n" + c.run + " rest\r\n1\r\n1 a b 1\r\n");
        if (c.value) {
            ASSERT_FALSE(error) << error->what();
            EXPECT_EQ(view.text(StatusLabel::StateCount), std::to_string(*c.value));
        } else {
            ASSERT_TRUE(error);
            EXPECT_STREQ(error->what(), "Invalid numeric input");
            EXPECT_EQ(error->code(), 106);
        }
    }
}

TEST_F(LoaderTest, RuleLayouts) {
    struct Case {
        const char* name;
        std::string count;
        std::string rules;
        std::vector<TRule> table;  // entries 1.. as read
        bool fails;
    };
    // One character is taken as separator after the state and after the symbol read, whatever it
    // is. In "1  a R 2" the second space is therefore the symbol, "a" the separator and the third
    // space the new symbol, so "R" is read as a number and fails. With 33 zeros the number takes
    // 32, the last zero separates, the space is the symbol, "x" separates and "R" is the new
    // symbol.
    const std::vector<Case> cases = {
        {"symbol is a space", "1", "1   R 2", {{1, 'R', ' ', 2}}, false},
        {"tab and comma as separators", "1", "1\ta,R 2", {{1, 'R', 'a', 2}}, false},
        {"comma does not end a number", "1", "1,a,R 2", {}, true},
        {"second space read as the symbol", "2", "1 a b 1 1  a R 2", {{1, 'b', 'a', 1}}, true},
        {"to-state on the next line", "1", "1 a R\r\n\r\n  2", {{1, 'R', 'a', 2}}, false},
        {"two rules on one line", "2", "1 a R 2 2 b L 0", {{1, 'R', 'a', 2}, {2, 'L', 'b', 0}}, false},
        {"blank lines before a rule", "1", "\r\n \t\r\n\r\n5 ^ h -3", {{5, 'h', '^', -3}}, false},
        {"33 zeros: the 33rd is the separator", "1", std::string(33, '0') + " xR 5", {{0, 'R', ' ', 5}}, false},
        {"text after the last rule is never read", "1", "1 a b 1 not a rule\r\n$$$", {{1, 'b', 'a', 1}}, false},
        {"hexadecimal states", "1", "$10 a b x7FFFFFFF", {{16, 'b', 'a', INT32_MAX}}, false},
        {"text between rules is read as a number", "2", "1 a b 1 ; comment\r\n2 b c 2", {{1, 'b', 'a', 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed load may stop halfway, so each case gets a new machine, which then needs its
        // view and counter again.
        machine = Machine{};
        machine.View = &view;
        machine.TapeCounter = 50;
        const auto error = load(ProgramWithRules(c.count, c.rules));
        EXPECT_EQ(error.has_value(), c.fails);
        if (error) {
            EXPECT_STREQ(error->what(), "Invalid numeric input");
        }
        const auto table = TableOf(machine);
        // Entries beyond the listed ones are allowed. The check also keeps the iterator range
        // below inside the table.
        ASSERT_GE(table.size(), c.table.size() + 1);
        EXPECT_EQ(std::vector<TRule>(table.begin() + 1, table.begin() + 1 + static_cast<long>(c.table.size())),
                  c.table);
        // Rules read before a failure stay listed, and the list starts empty at each load, since
        // the recorder is not replaced between cases.
        EXPECT_EQ(view.ruleList().size(), c.table.size());
    }
}

TEST_F(LoaderTest, EmptyLineFourTakesTheCountsFromTheNextNumbers) {
    loadOk("t\r\nab\r\n\r\n\r\n2\r\n1 a b 1 rest of line\r\n3 c d 4\r\n5 e f 6\r\n");
    EXPECT_EQ(view.text(StatusLabel::StateCount), "2");
    EXPECT_EQ(machine.RuleCount, 1);
    EXPECT_EQ(TableOf(machine), (std::vector<TRule>{{}, {3, 'd', 'c', 4}}));
}

TEST_F(LoaderTest, CountLineIgnoresWordsAfterASpace) {
    loadOk(ProgramWithRules("2 rules", "1 a b 1\r\n2 c d 0\r\n"));
    EXPECT_EQ(machine.RuleCount, 2);
    EXPECT_EQ(TableOf(machine), (std::vector<TRule>{{}, {1, 'b', 'a', 1}, {2, 'd', 'c', 0}}));
}

// The head index drops by one; the first drawing grows the tape on the left
// until it is 0 again, and an index past the counter adds one blank per drawing.
TEST_F(LoaderTest, HeadPositionAfterALoad) {
    struct Case {
        int32_t before;
        int32_t after;
        char headCell;
        std::string tape;
        int32_t tapeCounter;
    };
    // From -1 the index falls to -2, so two cells are added on the left and the counter goes from
    // 50 to 52. From INT32_MIN it wraps to INT32_MAX, far past the counter, and the two drawings
    // add one blank each: 27 instead of 25.
    const std::vector<Case> cases = {
        {5, 4, 'f', "^abcdefgh" + Blanks(25), 50},
        {0, 0, 'a', "^^abcdefgh" + Blanks(25), 51},
        {-1, 0, '^', "^^^abcdefgh" + Blanks(25), 52},
        {INT32_MIN, INT32_MAX, '^', "^abcdefgh" + Blanks(27), 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        machine.HeadPos = c.before;
        machine.TapeCounter = 50;
        loadOk("t\r\nabcdefgh\r\n\r\n1\r\n0\r\n");
        EXPECT_EQ(machine.HeadPos, c.after);
        EXPECT_EQ(machine.HeadCell(), c.headCell);
        EXPECT_EQ(machine.Tape.view(), c.tape);
        EXPECT_EQ(machine.TapeCounter, c.tapeCounter);
        EXPECT_EQ(view.writes(StatusLabel::HeadPosition), 0);
    }
}

TEST_F(LoaderTest, LoadsWithoutAView) {
    // The tape must still grow on the left as in the worked example, so that step cannot depend on
    // a view being there.
    machine.View = nullptr;
    loadOk(kWorkedExample);
    EXPECT_EQ(machine.Tape.view(), "^^abba" + Blanks(25));
    EXPECT_EQ(machine.Rules[2], (TRule{1, 'R', 'b', 0}));
}

TEST_F(LoaderTest, CountsZeroAndMinusOneLoadWithoutRules) {
    // The table has count + 1 entries: 1 for a count of 0, none for -1. The rule text in the first
    // case must stay unread.
    for (const auto& [count, tableSize, end] :
         {std::tuple{"0", 1u, "\r\n1 a b 1\r\n"}, std::tuple{"-1", 0u, "\r\n"}, std::tuple{"0", 1u, ""}}) {
        SCOPED_TRACE(std::string(count) + " followed by " + std::to_string(std::string_view(end).size()) + " bytes");
        // Loading a program with rules first shows that the second load empties the table and the
        // list.
        loadOk(kWorkedExample);
        loadOk(ProgramWithRules(count, "") + end);
        EXPECT_EQ(machine.RuleCount, std::stoi(count));
        EXPECT_EQ(machine.Rules.size(), tableSize);
        EXPECT_TRUE(view.ruleList().empty());
        EXPECT_EQ(machine.Tape.view(), "^^ab" + Blanks(25));
    }
}

TEST_F(LoaderTest, LargestCountWithAllRulesMissingLoads) {
    loadOk(ProgramWithRules("32767", ""));
    EXPECT_EQ(machine.RuleCount, 32767);
    // 32767 rules and the unused entry 0.
    ASSERT_EQ(machine.Rules.size(), 32768u);
    EXPECT_EQ(machine.Rules[1], kMissingRule);
    EXPECT_EQ(machine.Rules[32767], kMissingRule);
    EXPECT_EQ(view.ruleList().size(), 32767u);
}

TEST_F(LoaderTest, TapeBytesAreTakenUnchanged) {
    std::string tape;
    // CR and the end mark are left out because either would end the line; zero bytes and LF must
    // come through as cells.
    for (int b = 0; b < 256; ++b)
        if (b != 13 && b != 26) tape += static_cast<char>(b);
    loadOk("t\r\n" + tape + "\r\n\r\n1\r\n0\r\n");
    EXPECT_EQ(machine.Tape.view(), "^^" + tape + Blanks(25));
}

TEST(RuleLineTest, PiecesInOrder) {
    EXPECT_EQ(RuleLine({12, 'R', 'a', 3}), " q12 a  ->  R q3 ");
    EXPECT_EQ(RuleLine({-5, '^', ' ', INT32_MIN}), " q-5    ->  ^ q-2147483648 ");
    // The length is given because the text contains a zero byte, at which a plain literal would be
    // cut off.
    EXPECT_EQ(RuleLine({0, '\0', '\x1a', 0}), std::string(" q0 \x1a  ->  \0 q0 ", 16));
}

}  // namespace
}  // namespace turing::testing
