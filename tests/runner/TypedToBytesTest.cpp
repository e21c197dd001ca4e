// Text typed in UTF-8 taken as code page 1251, and code page 1251 shown as
// UTF-8, from the functions up to whole runs and suites.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "suite/SuiteFile.h"
#include "tests/runner/RunnerProcess.h"
#include "text/ByteText.h"
#include "text/CodePage1251Text.h"
#include "text/TypedToBytes.h"

namespace turing::text {
namespace {

TEST(TypedToBytes, Utf8WithCodePageLettersBecomesTheirBytes) {
    struct Case {
        const char* name;
        std::string typed;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"ASCII", "1011 ^a", "1011 ^a"},
        {"Russian", "\u0430\u0431\u0431\u0430", "\xE0\xE1\xE1\xE0"},
        {"mixed with signs", "a\u2116\u0451\u20AC", "a\xB9\xB8\x88"},
        {"code page bytes, no UTF-8", "\xE0\xE1", "\xE0\xE1"},
        {"a letter the code page lacks keeps all bytes", "\u00E4\u0431", "\xC3\xA4\xD0\xB1"},
        {"truncated UTF-8 keeps all bytes", "\u0430\xD0", "\xD0\xB0\xD0"},
        // Code page text that happens to be UTF-8 is read as UTF-8: a suite
        // says "# encoding: cp1251" for that.
        {"code page bytes that form UTF-8", "\xD0\xB0", "\xE0"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedToBytes(c.typed), c.bytes) << c.name;
}

// The one table against the system converter, both ways: every byte shows
// as the converter's UTF-8, and that UTF-8 typed becomes the byte again.
TEST(CodePage1251, AgreesWithTheSystemConverterBothWays) {
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));  // NOLINT(performance-no-int-to-ptr): iconv_open's failure
    for (int byte = 0x20; byte < 256; ++byte) {
        if (byte == 0x7F || byte == 0x98) continue;
        char in = static_cast<char>(byte);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << byte;
        const std::string utf8(out, sizeof out - outLeft);
        EXPECT_EQ(SymbolText(static_cast<char>(byte)), utf8) << byte;
        EXPECT_EQ(TypedToBytes(utf8), std::string(1, static_cast<char>(byte))) << byte;
    }
    iconv_close(converter);
    for (const auto& [byte, text] : std::vector<std::pair<char, std::string>>{
             {'\0', "\\x00"}, {'\x1F', "\\x1F"}, {'\x7F', "\\x7F"}, {'\x98', "\\x98"}})
        EXPECT_EQ(SymbolText(byte), text);
}

TEST(ReadableBytes, ShowsCodePageLettersAndEscapesWhatCouldMislead) {
    EXPECT_EQ(ReadableBytes("\xE0\xE1\xC0 \xB9"), "\u0430\u0431\u0410 \u2116");
    EXPECT_EQ(ReadableBytes("a\x1A\x0D\x7F\x98\\"), "a\\x1A\\x0D\\x7F\\x98\\x5C");
    EXPECT_EQ(QuotedBytes("\xE0", '\''), "'\u0430'");
}

TEST(SuiteEncoding, FirstLineSaysHowToTakeTheCases) {
    const std::string utf8Case = "\u0430\u0431\t\u0431\u0431\n";
    const std::string rawCase = "\xE0\xE1\t\xE1\xE1\n";
    struct Case {
        const char* name;
        std::string text;
        std::string input;
    };
    const std::vector<Case> cases = {
        {"UTF-8", utf8Case, "\xE0\xE1"},
        {"UTF-8 said", "# encoding: utf-8\n" + utf8Case, "\xE0\xE1"},
        {"code page bytes", rawCase, "\xE0\xE1"},
        {"bytes as they stand", "# encoding: bytes\n" + utf8Case, "\xD0\xB0\xD0\xB1"},
        {"code page said", "# encoding: cp1251\r\n\xD0\xB0\t*\n", "\xD0\xB0"},
        {"the line is no comment after line 1", "# cases\n# encoding: bytes\n" + utf8Case, "\xE0\xE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<suite::SuiteCase> suite = suite::ParseSuite(c.text);
        ASSERT_EQ(suite.size(), 1u);
        EXPECT_EQ(suite[0].input, c.input);
    }
    EXPECT_EQ(*suite::ParseSuite("\u0430\t*\thead=\u0431\n")[0].expect.head, '\xE1');
    try {
        suite::ParseSuite("# encoding: koi8-r\n" + utf8Case);
        ADD_FAILURE() << "an unknown encoding was taken";
    } catch (const suite::SuiteError& error) {
        EXPECT_EQ(error.line(), 1);
        EXPECT_STREQ(error.what(), "the encoding is utf-8, cp1251 or bytes, not 'koi8-r'");
    }
}

// Turns every а into б, left to right, and halts on the last cell.
const std::string kCyrillicProgram =
    "swap\r\n\xE0\xE1\r\n\r\n2\r\n4\r\n1 \xE0 \xE1 2\r\n2 \xE1 L 1\r\n1 \xE1 L 1\r\n1 ^ R 0\r\n";

TEST(TypedToBytesRun, Utf8TapeAndChecksMatchACodePageProgram) {
    testing::TempFolder dir;
    dir.write("swap.mt", kCyrillicProgram);
    const testing::RunResult run =
        testing::RunTuring({"--tape", "\u0430\u0431\u0431\u0430", "--expect-tape", "\u0431\u0431\u0431\u0431",
                            "--expect-head", "\u0431", "--expect-halt", "swap.mt"},
                           dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("tape:     \u0431\u0431\u0431\u0431\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(reading '\u0431')"), std::string::npos) << run.out;

    const testing::RunResult wrong =
        testing::RunTuring({"--tape", "\u0430\u0431", "--expect-tape", "\u0431a", "swap.mt"}, dir.path());
    EXPECT_EQ(wrong.status, 3);
    EXPECT_NE(wrong.err.find("expected tape '\u0431a', found '\u0431\u0431'"), std::string::npos) << wrong.err;
}

TEST(TypedToBytesRun, Utf8SuiteMatchesACodePageProgramAndReportsInUtf8) {
    testing::TempFolder dir;
    dir.write("swap.mt", kCyrillicProgram);
    dir.write("cases.suite",
              "\u0430\u0431\u0431\u0430\t\u0431\u0431\u0431\u0431\thead=\u0431\n"
              "\u0430\t\u0430\n");
    const testing::RunResult run = testing::RunTuring({"--suite", "cases.suite", "swap.mt"}, dir.path());
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("swap.mt  1/2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("expected a halt, tape '\u0430'"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace turing::text
