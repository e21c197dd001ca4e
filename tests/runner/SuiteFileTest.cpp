#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "suite/SuiteFile.h"
#include "tests/programfile/TempFiles.h"

namespace turing::suite {
namespace {

struct GoodLine {
    std::string line;
    std::string input;
    std::optional<std::string> tape;
    std::optional<int32_t> state;
    std::optional<char> head;
    std::optional<uint64_t> ticks;
    run::Halting halting = run::Halting::Required;  // a case needs a halt unless it says halt=no
};

TEST(SuiteFile, ReadsEachFieldOfAGoodLine) {
    const std::vector<GoodLine> lines = {
        {"1011\t1100", "1011", "1100", {}, {}, {}},
        {"\t1", "", "1", {}, {}, {}},
        {"abba\t*\thead=Y", "abba", {}, {}, 'Y', {}},
        {"ab\t*\tstate=0\tticks=5000", "ab", {}, 0, {}, 5000},
        {"ab\t^^1^\tticks=7\thead==\tstate=-1", "ab", "^^1^", -1, '=', 7},
        {"a b \t 1\r", "a b ", " 1", {}, {}, {}},  // spaces are symbols; CR LF ends a line
        {"\xE9\x01#\t\xFF", "\xE9\x01#", "\xFF", {}, {}, {}},
        {"1\t", "1", "", {}, {}, {}},  // an empty expected tape: all blank
        {"2\t*\thalt=no\tticks=9", "2", {}, {}, {}, 9, run::Halting::Forbidden},
    };
    for (const GoodLine& g : lines) {
        SCOPED_TRACE(g.line);
        const std::vector<SuiteCase> cases = ParseSuite("# input\texpected\n\n" + g.line + "\n");
        ASSERT_EQ(cases.size(), 1u);
        const SuiteCase& c = cases[0];
        EXPECT_EQ(c.line, 3);
        EXPECT_EQ(c.input, g.input);
        EXPECT_EQ(c.expect.tape, g.tape);
        EXPECT_EQ(c.expect.state, g.state);
        EXPECT_EQ(c.expect.head, g.head);
        EXPECT_EQ(c.ticks, g.ticks);
        EXPECT_EQ(c.expect.halting, g.halting);
    }
}

TEST(SuiteFile, SkipsCommentsAndEmptyLinesAndCountsThem) {
    const std::vector<SuiteCase> cases = ParseSuite("#\r\n\r\n1\t2\r\n\n# 3\t4\n5\t6");  // no line end at the end
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].line, 3);
    EXPECT_EQ(cases[1].line, 6);
    EXPECT_EQ(cases[1].expect.tape, "6");
    EXPECT_TRUE(ParseSuite("# nothing\n\n").empty());
}

TEST(SuiteFile, ByteOrderMarkIsSkippedOnlyAtTheStart) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<SuiteCase> cases = ParseSuite(mark + "1\t0\n" + mark + "2\t*\n");
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].input, "1");
    EXPECT_EQ(cases[0].line, 1);
    EXPECT_EQ(cases[1].input, mark + "2");  // elsewhere the bytes are symbols like any other
    // With the mark gone the line starts with "#", so it is a comment and only the second line
    // gives a case.
    EXPECT_EQ(ParseSuite(mark + "# comment\n1\t0\n").size(), 1u);
}

// A line that must be refused, and a part of the error text it must give; the rest of the text is
// left free.
struct BadLine {
    std::string line;
    std::string message;
};

TEST(SuiteFile, BadLineFailsWithItsNumber) {
    const std::vector<BadLine> lines = {
        {"1011", "needs an input and an expected tape"},
        {"1\t2\tcolour=red", "unknown check 'colour=red'"},
        {"1\t2\tstate", "unknown check 'state'"},
        {"1\t2\t", "unknown check ''"},
        {"1\t2\tstate=x", "state= needs a whole number, not 'x'"},
        {"1\t2\tstate=99999999999", "state= needs a whole number"},
        {"1\t2\tticks=-5", "ticks= needs a whole number"},
        {"1\t2\tticks=", "ticks= needs a whole number"},
        {"1\t2\thead=ab", "head= needs one symbol, not 'ab'"},
        {"1\t2\thead=", "head= needs one symbol"},
        {"1\t2\tstate=1\tstate=2", "state= given twice"},
        {"1\t2\tticks=1\tticks=1", "ticks= given twice"},
        {"1\t2\tat=middle", "at= takes first, last or a whole number, not 'middle'"},
        {"1\t2\tat=1.5", "at= takes first, last or a whole number"},
        {"1\t2\tat=", "at= takes first, last or a whole number"},
        {"1\t2\tat=first\tat=0", "at= given twice"},
        {"1\t*\thalt=no\tat=last", "halt=no checks no tape, state or head"},
        {"1\r0\t2", "carriage return"},
        {"1\t2\r\r", "carriage return"},
        {std::string("1\x1A\t2"), "character 26"},
        // Shown in UTF-8 whole, whatever the bytes.
        {"1\t2\thead=\xD0\xB1\xD0\xB1", "head= needs one symbol, not '\xD0\xB1\xD0\xB1'"},
        {std::string("1\t2\thead=a\0b", 12), "head= needs one symbol, not 'a\\x00b'"},
        {"1\t2\tstate=\xD0\xB4\xD0\xB2\xD0\xB0", "state= needs a whole number, not '\xD0\xB4\xD0\xB2\xD0\xB0'"},
        {"1\t2\t\xD1\x86\xD0\xB2\xD0\xB5\xD1\x82=1", "unknown check '\xD1\x86\xD0\xB2\xD0\xB5\xD1\x82=1'"},
        {std::string(kMaxSuiteLine + 1, '1'), "longer than 16 MiB"},
    };
    for (const BadLine& b : lines) {
        SCOPED_TRACE(b.line);
        try {
            ParseSuite("# cases\n1\t1\n\n" + b.line + "\n1\t1\n");
            ADD_FAILURE() << "no error";
        } catch (const SuiteError& error) {
            EXPECT_EQ(error.line(), 4);
            EXPECT_NE(std::string(error.what()).find(b.message), std::string::npos) << error.what();
        }
    }
}

// Lines that read, but most likely not as their author meant.
TEST(SuiteFile, WarnsOfLinesThatReadButLikelyNotAsMeant) {
    struct Warned {
        std::string suite;
        std::vector<std::string> warnings;  // "LINE:COL: text" starts
    };
    const std::vector<Warned> cases = {
        {"# encoding: cp1251\n1\t1\n", {}},
        {"#encoding:cp1251\n1\t1\n", {"1:1: this is not read as the encoding line"}},
        {"# Encoding = bytes\n1\t1\n", {"1:1: this is not read as the encoding line"}},
        {"1\t1\n# encoding: cp1251\n", {"2:1: only line 1 can name the encoding"}},
        {"# encodings differ by teacher\n1\t1\n", {}},
        {"1\t1 \n", {"1:4: the expected tape ends in a space"}},
        {"\xD0\xB0\xD0\xB1\t \xD0\xB0\n", {"1:4: the expected tape begins in a space"}},
        {" 1\t*\n", {"1:1: the input begins in a space"}},
        {"1\t*\tstate=0\n1\t^1^\n", {}},
        // A place the expected tape rules out: no written cell, or another symbol there than head= asks for.
        {"1\t^^\tat=first\n",
         {"1:6: at=first places the head among the written cells, and the expected tape has none"}},
        {"1\t120\thead=0\tat=1\n", {"1:14: the expected tape holds '2' at at=1, and head= asks for '0'"}},
        {"1\t120\tat=last\thead=0\n1\t120\thead=1\tat=0\n1\t12\thead=^\tat=-1\n1\t*\tat=last\n", {}},
    };
    for (const Warned& c : cases) {
        SCOPED_TRACE(c.suite);
        std::vector<SuiteWarning> warnings;
        ParseSuite(c.suite, &warnings);
        ASSERT_EQ(warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            const std::string shown =
                std::to_string(warnings[i].line) + ":" + std::to_string(warnings[i].column) + ": " + warnings[i].text;
            EXPECT_EQ(shown.rfind(c.warnings[i], 0), 0u) << shown;
        }
    }
}

// A huge file without line ends is refused after its first line's bound,
// not read whole.
TEST(SuiteFile, ALineTooLongIsRefusedBeforeTheRestIsRead) {
    testing::TempFolder dir;
    const std::string path = dir.write("sparse.suite", "1\t1\n");
    // Growing the file fills it with zero bytes up to 2 GiB, so after the good first line comes a
    // second line with no line feed at all.
    std::filesystem::resize_file(path, uint64_t{2} << 30);
    try {
        ReadSuite(path);
        ADD_FAILURE() << "no error";
    } catch (const SuiteError& error) {
        EXPECT_EQ(error.line(), 2);
        EXPECT_NE(std::string(error.what()).find("longer than 16 MiB"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace turing::suite
