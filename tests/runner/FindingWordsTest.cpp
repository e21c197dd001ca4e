#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/FindingText.h"

namespace turing::testing {
namespace {

using check::FindingArgument;
using check::NumberFailure;
using check::SymbolPlace;

struct WordsCase {
    const char* code;
    std::vector<FindingArgument> arguments;
    std::string words;
};

FindingArgument N(int64_t n) { return n; }
template <typename Kind>
FindingArgument K(Kind kind) {
    return check::Number(kind);
}
FindingArgument B(const char* bytes) { return std::string(bytes); }
// State 1 reading 'a': writes 'b', goes to 2.
FindingArgument Rule(char symbol = 'a', char action = 'b') {
    return TRule{.FromState = 1, .Action = action, .Symbol = symbol, .ToState = 2};
}
constexpr const char* kForm = "a rule is STATE SYMBOL ACTION NEWSTATE with one space between";
constexpr const char* kNaN = "Invalid numeric input";

void ExpectWords(const std::vector<WordsCase>& cases) {
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(check::FindingWords({1, 1, check::Severity::Warning, c.code, c.arguments}), c.words);
    }
}

// Each branch of the loader's failures, from the values a load gives.
TEST(FindingWords, LoadFailures) {
    const std::string nan = kNaN;
    ExpectWords({
        {"not-a-number", {B(kNaN)}, nan},
        {"not-a-number",
         {B(kNaN), N(0), B("x"), N(0), K(NumberFailure::Plain)},
         nan + ": the number of states reads \"x\", a count must be a number"},
        {"not-a-number",
         {B(kNaN), N(1), B("99999999999"), N(0), K(NumberFailure::OutOfRange)},
         nan + ": the rule count reads \"99999999999\", a count must be a number within -2147483648 and 2147483647"},
        {"not-a-number",
         {B(kNaN), N(3), B("x"), N(1), K(NumberFailure::Utf8Letter), B("\xD0\xB0")},
         nan + ": rule 1 goes to \"x\", a state must be a number; the rule holds the UTF-8 letter \"\xD0\xB0\", which "
               "reads as 2 characters: program files are single-byte code page 1251"},
        {"not-a-number",
         {B(kNaN), N(3), B("b"), N(4), K(NumberFailure::RunsOn), N(3), N(8), Rule('a', 'R'), K(false)},
         nan +
             ": rule 3 runs on into line 8, read as state 1, symbol 'a', action 'R'; rule 4 goes to \"b\", a state "
             "must be a number; " +
             kForm},
        {"not-a-number",
         {B(kNaN), N(2), B("1,1,L,1"), N(1), K(NumberFailure::Separated), B("1 1 L 1")},
         nan + ": rule 1 starts with \"1,1,L,1\", a state must be a number: the whole run is read as the state, since "
               "only a space or tab ends a field; write \"1 1 L 1\""},
        {"not-a-number",
         {B(kNaN), N(2), B("x"), N(2), K(NumberFailure::TextAfterRule)},
         nan + ": rule 2 starts with \"x\", a state must be a number; text after a rule is read as the next rule"},
        {"not-a-number",
         {B(kNaN), N(3), B("x"), N(2), K(NumberFailure::ToState)},
         nan + ": rule 2 goes to \"x\", a state must be a number; " + kForm},
        {"not-a-number",
         {B(kNaN), N(3), B("L"), N(1), K(NumberFailure::ToStateRead), Rule(' ', ' '), N(1), B(" ")},
         nan +
             ": rule 1 goes to \"L\", a state must be a number: it is read as state 1, symbol ' ', action ' ', since a "
             "second space after the state is taken for the symbol; " +
             kForm},
        {"not-a-number",
         {B(kNaN), N(3), B("L"), N(1), K(NumberFailure::ToStateRead), Rule('a', '\t'), N(2), B("\t")},
         nan +
             ": rule 1 goes to \"L\", a state must be a number: it is read as state 1, symbol 'a', action '\\x09', "
             "since '\\x09' after the symbol is taken for the action; " +
             kForm},
        {"not-a-number",
         {B(kNaN), N(3), B("L"), N(1), K(NumberFailure::ToStateRead), Rule(), N(0), B("a")},
         nan + ": rule 1 goes to \"L\", a state must be a number: it is read as state 1, symbol 'a', action 'b'; " +
             kForm},
        {"rule-count-out-of-range",
         {B("Range check error"), B("-5")},
         "Range check error: the rule count \"-5\" lies outside -1 to 32767"},
        {"ends-before-rule-count",
         {B("Program file ends before its rule count")},
         "Program file ends before its rule count: the file ends here, and line 5 must hold the rule count"},
        {"io-error", {B("File not found")}, "File not found"},
    });
}

// The warnings' words with their plural and variant branches.
TEST(FindingWords, Warnings) {
    const std::string differ = ": the two look alike but are different symbols, and one never matches the other";
    ExpectWords({
        {"lone-lf",
         {N(2), K(true), N(1)},
         "line 2 ends in LF alone, which is no line end in a program file: the LF and the next line become part of "
         "the tape on line 2; end lines with CR LF"},
        {"lone-lf",
         {N(1), K(false), N(3)},
         "line 1 ends in LF alone, which is no line end in a program file: this line and the next read as one (3 lone "
         "LFs in all); end lines with CR LF"},
        {"rule-count-short",
         {N(5), N(3), N(2)},
         "line 5 counts 3 rules but the file ends after 2; rule 3 becomes a state-0 rule, listed as \" q0 \u241A  ->  "
         "\u241A q0 \""},
        {"rule-count-short",
         {N(5), N(4), N(1)},
         "line 5 counts 4 rules but the file ends after 1; rules 2-4 become state-0 rules, listed as \" q0 \u241A  ->  "
         "\u241A q0 \""},
        {"rules-not-read",
         {K(true), N(5), N(0), N(1), N(6), N(6)},
         "line 5 counts 0 rules but 1 rule line follow; line 6 is never read"},
        {"rules-not-read",
         {K(true), N(5), N(3), N(5), N(10), N(11)},
         "line 5 counts 3 rules but 5 rule lines follow; lines 10-11 are never read"},
        {"rules-not-read",
         {K(false), N(5), N(1), N(2), N(6), N(9)},
         "line 5 counts 1 rule but 2 follow; rule 2, from line 6 column 9, is never read"},
        {"rules-not-read",
         {K(false), N(5), N(-1), N(2), N(6), N(1)},
         "line 5 counts -1 rules but 2 follow; rules 1-2, from line 6 column 1, are never read"},
        {"state-never-reached",
         {N(3), K(true), N(1)},
         "state 3 is entered only from states that a run never reaches, and every run starts in state 1: its rule "
         "never applies"},
        {"state-never-reached",
         {N(3), K(false), N(2)},
         "no rule enters state 3, and every run starts in state 1: its 2 rules never apply"},
        {"rule-separator",
         {N(2), B(","), K(false), Rule()},
         "rule 2 has ',' between its state and its symbol, where a space belongs: it is read as state 1, symbol 'a', "
         "action 'b', new state 2; " +
             std::string(kForm)},
        {"rule-separator",
         {N(2), B(","), K(true), Rule()},
         "rule 2 has ',' between its symbol and its action, where a space belongs: it is read as state 1, symbol 'a', "
         "action 'b', new state 2; " +
             std::string(kForm)},
        {"look-alike-on-tape",
         {K(false), B("a"), B("\xE0"), N(3)},
         "the tape holds Latin 'a' (byte \\x61) among Cyrillic letters, and Cyrillic '\xD0\xB0' (byte \\xE0) at column "
         "3" +
             differ + "; write Cyrillic '\xD0\xB0' here"},
        {"look-alike-on-tape",
         {K(false), B("O"), B("0"), N(2)},
         "the tape holds Latin 'O' (byte \\x4F) among digits, and digit '0' (byte \\x30) at column 2" + differ +
             "; write digit '0' here"},
        {"look-alike-on-tape",
         {K(true), B("\xE0"), B("a"), N(1)},
         "the given tape holds Cyrillic '\xD0\xB0' (byte \\xE0) among Latin letters, and Latin 'a' (byte \\x61) at cell "
         "1" +
             differ + "; write Latin 'a' here"},
        {"look-alike",
         {K(SymbolPlace::RuleReads), N(2), B("\xE0"), K(SymbolPlace::GivenTape), N(0), B("a")},
         "rule 2 reads Cyrillic '\xD0\xB0' (byte \\xE0), the given tape holds Latin 'a' (byte \\x61)" + differ},
        {"look-alike",
         {K(SymbolPlace::RuleWrites), N(4), B("a"), K(SymbolPlace::Tape), N(0), B("\xE0")},
         "rule 4 writes Latin 'a' (byte \\x61), the tape holds Cyrillic '\xD0\xB0' (byte \\xE0)" + differ},
        {"utf8-letter",
         {K(SymbolPlace::Tape), N(0), B("\xD0\xB0")},
         "the tape holds the UTF-8 letter \"\xD0\xB0\", which reads as 2 cells: program files are single-byte code "
         "page 1251"},
        {"utf8-letter",
         {K(SymbolPlace::RuleReads), N(3), B("\xD0\xB0")},
         "rule 3 holds the UTF-8 letter \"\xD0\xB0\", which reads as 2 characters: program files are single-byte code "
         "page 1251"},
        {"tape-ends-in-space",
         {B(" ")},
         "the tape on line 2 ends in a space: the machine reads it as the symbol ' ', not as the blank '^', and no "
         "rule reads ' ', so a machine that gets there is stuck; remove it, the machine adds blanks at the ends "
         "itself"},
        {"tape-begins-with-space",
         {B("\t")},
         "the tape on line 2 begins with a tab, where the head starts: the machine reads it as the symbol '\\x09', not "
         "as the blank '^', and no rule reads '\\x09', so the machine is stuck at its first step; remove it, the head "
         "starts on the first character of line 2"},
        {"state-count-short",
         {N(4), N(1), N(2)},
         "line 4 gives 1 state but the rules use 2 besides state 0; the number is only shown, never checked"},
        {"no-code-page-letter",
         {B("\xE2\x82\xAC")},
         "'\xE2\x82\xAC' has no code page 1251 letter; the machine would read '?'"},
    });
}

// A finding of a code no renderer knows, or with too few arguments, is a
// fault of its producer, never words made up.
TEST(FindingWords, UnknownCodeOrMissingArgumentsThrow) {
    EXPECT_ANY_THROW(check::FindingWords({1, 1, check::Severity::Warning, "no-such-code", {}}));
    EXPECT_ANY_THROW(check::FindingWords({1, 1, check::Severity::Warning, "lone-lf", {N(2)}}));
    EXPECT_ANY_THROW(check::FindingWords({1, 1, check::Severity::Warning, "lone-lf", {B("2"), N(1), N(1)}}));
}

}  // namespace
}  // namespace turing::testing
