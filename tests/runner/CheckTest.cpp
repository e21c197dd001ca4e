#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/FindingText.h"
#include "tests/runner/ChildRun.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

// Two states, four rules, halts: nothing to warn about.
std::string Program(std::string_view tape, std::string_view states, std::string_view count, std::string_view rules) {
    return "title\r\n" + std::string(tape) + "\r\n\r\n" + std::string(states) + "\r\n" + std::string(count) + "\r\n" +
           std::string(rules);
}
constexpr std::string_view kRules = "1 a b 2\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n";
// The 2 and the 4 agree with kRules, so this file is expected to give no output, and a test can
// list it beside others without adding a line.
std::string Clean() { return Program("ab", "2", "4", kRules); }

struct CheckCase {
    const char* name;
    // Raw bytes, not text: cases hold code page 1251 letters, lone LFs and control characters,
    // which have to reach the file unchanged.
    std::string bytes;
    std::string output;  // what --check prints for the file, named p.mt
};

// What --check prints for the file, named p.mt; the findings of the same
// bytes checked in memory must read the same.
RunResult CheckOne(const std::string& bytes) {
    TempFolder dir;
    dir.write("p.mt", bytes);
    std::string inMemory;
    // The bare name p.mt must be the one given to the child below, which runs inside the folder.
    // With a full path on one side the texts would differ in each line.
    for (const check::Finding& finding : check::CheckText(bytes))
        inMemory += check::FindingLine("p.mt", finding) + '\n';
    RunResult run = RunTuring({"--check", "p.mt"}, dir.path());
    EXPECT_EQ(inMemory, run.out);
    return run;
}

// Each warning with a file that triggers it and one like it that must not.
TEST(RunnerCheck, WarningsForFilesThatLoadButNotAsMeant) {
    const std::vector<CheckCase> cases = {
        {"clean", Clean(), ""},
        {"lone LF in line 2", "title\r\na\nb\r\n\r\n2\r\n4\r\n" + std::string(kRules),
         "p.mt:2:2: warning: line 2 ends in LF alone, which is no line end in a program file: the LF and the next line "
         "become part of the tape on line 2; end lines with CR LF\n"},
        {"lone LFs in line 1", "ti\ntle\nmore\r\nab\r\n\r\n2\r\n4\r\n" + std::string(kRules),
         "p.mt:1:3: warning: line 1 ends in LF alone, which is no line end in a program file: this line and the next "
         "read as one (2 lone LFs in all); end lines with CR LF\n"},
        {"CR line ends, and LF only in notes after the rules",
         "title\rab\r\r2\r4\r1 a b 2\r2 b L 1\r1 ^ H 2\r2 ^ ^ 0\rnote\n", ""},
        {"count below the rule lines",
         Program("ab", "2", "3", "1 a b 2\r\n2 ^ ^ 0\r\n2 b L 1\r\n\r\n1 ^ H 2\r\n2 a a 0\r\n"),
         "p.mt:5:1: warning: line 5 counts 3 rules but 5 rule lines follow; lines 10-11 are never read\n"},
        {"count 0 with a rule line", Program("ab", "0", "0", "1 a b 0\r\n"),
         "p.mt:5:1: warning: line 5 counts 0 rules but 1 rule line follow; line 6 is never read\n"
         "p.mt:5:1: warning: no rule that can apply enters state 0, so the program can never halt\n"},
        {"notes after the rules",
         Program("ab", "2", "4", std::string(kRules) + "Notes: 1 a b 2 writes b\r\n1 a b 2\r\n"), ""},
        {"count above the rules", Program("ab", "2", "6", kRules),
         "p.mt:5:1: warning: line 5 counts 6 rules but the file ends after 4; rules 5-6 become state-0 rules, listed "
         "as \" q0 \u241A  ->  \u241A q0 \"\n"},
        {"a rule after one for the same state and symbol",
         Program("ab", "2", "5", "1 a b 2\r\n1 a x 0\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"),
         "p.mt:7:1: warning: rule 2 can never apply: for state 1 reading 'a' the step always ends at an earlier rule "
         "(the first is rule 1)\n"},
        {"a rule after an H rule for the same state and symbol",
         Program("ab", "2", "5", "1 a H 1\r\n1 a b 2\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"), ""},
        {"a rule for state 0", Program("ab", "2", "5", std::string(kRules) + "0 a b 1\r\n"),
         "p.mt:10:1: warning: rule 5 is for state 0, where the machine has stopped; it never applies\n"},
        {"a state entered without rules, and no halt", Program("ab", "2", "2", "1 a b 2\r\n2 b L 3\r\n"),
         "p.mt:4:1: warning: line 4 gives 2 states but the rules use 3 besides state 0; the number is only shown, "
         "never checked\n"
         "p.mt:5:1: warning: no rule that can apply enters state 0, so the program can never halt\n"
         "p.mt:7:1: warning: state 3 has no rule of its own: a machine that enters it (rule 2) is stuck\n"},
        {"a UTF-8 letter on the tape", Program("a\xD0\xB6", "2", "4", kRules),
         "p.mt:2:2: warning: the tape holds the UTF-8 letter \"\xD0\xB6\", which reads as 2 cells: program files are "
         "single-byte code page 1251\n"},
        {"a UTF-8 letter in a rule", Program("ab", "2", "5", std::string(kRules) + "2 \xD0\xB6L 1\r\n"),
         "p.mt:10:3: warning: rule 5 holds the UTF-8 letter \"\xD0\xB6\", which reads as 2 characters: program files "
         "are single-byte code page 1251\n"},
        {"code page 1251 letters",
         Program("\xCF\xF0\xE8\xE2\xE5\xF2", "2", "5", std::string(kRules) + "2 \xE6 \xFF 1\r\n"), ""},
        {"line 4 counting state 0 too", Program("ab", "3", "4", kRules), ""},
        {"line 4 above the states used", Program("ab", "5", "4", kRules), ""},
        {"line 4 negative", Program("ab", "-1", "4", kRules),
         "p.mt:4:1: warning: line 4 gives -1 states, which is no number of states; the number is only shown, never "
         "checked\n"},
        {"a letter between symbol and action", Program("1", "1", "2", "1 1L 1\r\n1 ^ ^ 0\r\n"),
         "p.mt:6:4: warning: rule 1 has 'L' between its symbol and its action, where a space belongs: it is read as "
         "state 1, symbol '1', action ' ', new state 1; a rule is STATE SYMBOL ACTION NEWSTATE with one space "
         "between\n"},
        {"a control character between state and symbol",
         Program("ab", "2", "4", "1\va b 2\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"),
         "p.mt:6:2: warning: rule 1 has '\\x0B' between its state and its symbol, where a space belongs: it is read "
         "as state 1, symbol 'a', action 'b', new state 2; a rule is STATE SYMBOL ACTION NEWSTATE with one space "
         "between\n"},
        {"tabs between the fields", Program("ab", "2", "4", "1\ta\tb\t2\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"), ""},
        {"lowercase move", Program("0", "1", "2", "1 0 l 1\r\n1 ^ ^ 0\r\n"),
         "p.mt:6:5: warning: rule 1's action 'l' writes the letter l: only capital L and R move the head, and capital "
         "H only changes the state; read as state 1, symbol '0', action 'l', new state 1\n"},
        {"a rule on two lines that loads", Program("ab", "1", "2", "1 0 1\r\n1 1 L 0\r\n0\r\n"),
         "p.mt:6:1: warning: rule 1 runs on into line 7, read as state 1, symbol '0', action '1', new state 1; a rule "
         "is STATE SYMBOL ACTION NEWSTATE with one space between\n"
         "p.mt:7:3: warning: rule 2 runs on into line 8, read as state 1, symbol 'L', action '0', new state 0; a rule "
         "is STATE SYMBOL ACTION NEWSTATE with one space between\n"},
        {"comment line 3 missing", "title\r\nab\r\n2\r\n4\r\n" + std::string(kRules),
         "p.mt:5:1: warning: line 5 holds a rule where the rule count belongs: the comment line 3 seems to be "
         "missing, so the number of states stands on line 3 and the count on line 4; add a comment line after the "
         "tape\n"},
        {"comment lines after the counts", Program("ab", "2 states", "4 rules follow", kRules), ""},
        {"blank line 4 before the counts", "title\r\nab\r\n\r\n\r\n2\r\n4\r\n" + std::string(kRules), ""},
        {"Cyrillic a in a rule, Latin a on the tape",
         Program("ab", "2", "4", "1 \xE0 b 2\r\n2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"),
         "p.mt:6:3: warning: rule 1 reads Cyrillic '\u0430' (byte \\xE0), the tape holds Latin 'a' (byte \\x61): the "
         "two look alike but are different symbols, and one never matches the other\n"},
        {"Latin X written, Cyrillic X read", Program("\xD5O", "2", "3", "1 \xD5 X 1\r\n1 X L 2\r\n2 O ^ 0\r\n"),
         "p.mt:6:5: warning: rule 1 writes Latin 'X' (byte \\x58), the tape holds Cyrillic '\u0425' (byte \\xD5): the "
         "two look alike but are different symbols, and one never matches the other\n"},
        {"the last rule without its new state", Program("1", "1", "2", "1 1 R 1\r\n1 ^ 1\r\n"),
         "p.mt:7:1: warning: rule 2 has no new state, as the file ends there: it is read as state 1, symbol '^', "
         "action '1', new state 0, so the machine stops after it; write the new state, 0 to stop\n"},
        {"two rules on one line, counted", Program("ab", "2", "4", "1 a b 2 2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"),
         "p.mt:6:9: warning: rule 2 stands on line 6 after rule 1: it loads, read as state 2, symbol 'b', action 'L', "
         "new state 1, but the rule count counts rules, not lines; give each rule a line of its own\n"},
        {"two rules on one line, counted as lines",
         Program("ab", "2", "3", "1 a b 2 2 b L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"),
         "p.mt:5:1: warning: line 5 counts 3 rules but 4 follow; rule 4, from line 8 column 1, is never read\n"
         "p.mt:5:1: warning: no rule that can apply enters state 0, so the program can never halt\n"
         "p.mt:6:9: warning: rule 2 stands on line 6 after rule 1: it loads, read as state 2, symbol 'b', action 'L', "
         "new state 1, but the rule count counts rules, not lines; give each rule a line of its own\n"},
        {"the count ends inside a line", Program("ab", "2", "1", "1 a b 0 2 b L 1\r\n1 ^ H 2\r\n"),
         "p.mt:5:1: warning: line 5 counts 1 rule but 3 follow; rules 2-3, from line 6 column 9, are never read\n"},
        {"a state no rule enters", Program("ab", "3", "5", std::string(kRules) + "3 a b 0\r\n"),
         "p.mt:10:1: warning: no rule enters state 3, and every run starts in state 1: its rule never applies\n"},
        {"a state entered only from itself", Program("ab", "3", "6", std::string(kRules) + "3 a R 3\r\n3 ^ ^ 0\r\n"),
         "p.mt:10:1: warning: state 3 is entered only from states that a run never reaches, and every run starts in "
         "state 1: its 2 rules never apply\n"},
        {"no rule for state 1", Program("ab", "2", "2", "2 a b 3\r\n3 b b 0\r\n"),
         "p.mt:6:1: warning: no rule is for state 1, where every run starts, so the machine is stuck at its first "
         "step; number the first state 1\n"},
        {"Cyrillic H as the action", Program("1", "1", "2", "1 1 \xCD 0\r\n1 ^ ^ 0\r\n"),
         "p.mt:6:5: warning: rule 1's action is Cyrillic '\u041D' (byte \\xCD), which writes that letter instead of "
         "only changing the state as Latin 'H' does; read as state 1, symbol '1', action '\u041D', new state 0; write "
         "the action in Latin\n"},
        {"a Latin letter in a Cyrillic tape",
         Program("\xE1"
                 "a\xE0\xE2",
                 "1", "2", "1 \xE0 R 1\r\n1 ^ ^ 0\r\n"),
         "p.mt:2:2: warning: the tape holds Latin 'a' (byte \\x61) among Cyrillic letters, and Cyrillic '\u0430' (byte "
         "\\xE0) at column 3: the two look alike but are different symbols, and one never matches the other; write "
         "Cyrillic '\u0430' here\n"},
        {"Cyrillic letters without Latin doubles",
         Program("\xE0\xE1", "2", "4", "1 \xE0 \xE1 2\r\n2 \xE1 L 1\r\n1 ^ H 2\r\n2 ^ ^ 0\r\n"), ""},
        {"a space after the tape", Program("ab  ", "2", "4", kRules),
         "p.mt:2:3: warning: the tape on line 2 ends in a space: the machine reads it as the symbol ' ', not as the "
         "blank '^', and no rule reads ' ', so a machine that gets there is stuck; remove it, the machine adds blanks "
         "at the ends itself\n"},
        {"a tab before the tape", Program("\tab", "2", "4", kRules),
         "p.mt:2:1: warning: the tape on line 2 begins with a tab, where the head starts: the machine reads it as the "
         "symbol '\\x09', not as the blank '^', and no rule reads '\\x09', so the machine is stuck at its first step; "
         "remove it, the head starts on the first character of line 2\n"},
        {"spaces at the ends that a rule reads", Program(" ab ", "2", "5", std::string(kRules) + "1   ^ 1\r\n"), ""},
        {"a tape of spaces only", Program("  ", "1", "1", "1 ^ ^ 0\r\n"),
         "p.mt:2:1: warning: the tape on line 2 begins with a space, where the head starts: the machine reads it as "
         "the symbol ' ', not as the blank '^', and no rule reads ' ', so the machine is stuck at its first step; "
         "remove it, the head starts on the first character of line 2\n"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = CheckOne(c.bytes);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
    }
}

// Every failure of a load, with where it is and what was found there.
TEST(RunnerCheck, ErrorsNameThePlaceAndWhatWasFound) {
    const std::vector<CheckCase> cases = {
        {"state written as in the rule list", Program("ab", "2", "4", "1 a b 2\r\n2 b L 1\r\nq1 ^ H 2\r\n"),
         "p.mt:8:1: error: Invalid numeric input: rule 3 starts with \"q1\", a state must be a number\n"},
        {"comment on a rule line", Program("ab", "2", "2", "1 a b 2 ; first\r\n2 b L 0\r\n"),
         "p.mt:6:9: error: Invalid numeric input: rule 2 starts with \";\", a state must be a number; text after a "
         "rule is read as the next rule\n"},
        {"five fields", Program("ab", "2", "1", "1 a b c 0\r\n"),
         "p.mt:6:7: error: Invalid numeric input: rule 1 goes to \"c\", a state must be a number: it is read as state "
         "1, symbol 'a', action 'b'; a rule is STATE SYMBOL ACTION NEWSTATE with one space between\n"},
        {"two spaces after the state", Program("1", "1", "1", "1  1 L 1\r\n"),
         "p.mt:6:6: error: Invalid numeric input: rule 1 goes to \"L\", a state must be a number: it is read as state "
         "1, symbol ' ', action ' ', since a second space after the state is taken for the symbol; a rule is STATE "
         "SYMBOL ACTION NEWSTATE with one space between\n"},
        {"commas between the fields", Program("1", "1", "2", "1 1 R 1\r\n1,^,L,0\r\n"),
         "p.mt:7:1: error: Invalid numeric input: rule 2 starts with \"1,^,L,0\", a state must be a number: the whole "
         "run is read as the state, since only a space or tab ends a field; write \"1 ^ L 0\"\n"},
        // Letters that pass for digits, Latin or Cyrillic, get the number they stand for.
        {"letter O for the digit 0", Program("1", "1", "1", "1 1 1 O\r\n"),
         "p.mt:6:7: error: Invalid numeric input: rule 1 goes to \"O\", a state must be a number; \"O\" holds Latin "
         "'O' (byte \\x4F), which looks like digit '0' (byte \\x30): write \"0\"\n"},
        {"Cyrillic O and a letter l in a count", Program("1", "1\xCEl", "1", "1 1 1 0\r\n"),
         "p.mt:4:1: error: Invalid numeric input: the number of states reads \"1\u041el\", a count must be a number; "
         "\"1\u041el\" holds Cyrillic '\u041e' (byte \\xCE), which looks like digit '0' (byte \\x30): write \"101\"\n"},
        {"a word on a line of its own", Program("1", "1", "2", "1 1 R 1\r\nend\r\n"),
         "p.mt:7:1: error: Invalid numeric input: rule 2 starts with \"end\", a state must be a number\n"},
        // What the part read before the failure shows is told as well.
        {"warnings beside an error", Program("0a", "1", "3", "1 0 l 1\r\n1 \xE0 R 1\r\n1 ^ ^ x\r\n"),
         "p.mt:8:7: error: Invalid numeric input: rule 3 goes to \"x\", a state must be a number: it is read as state "
         "1, symbol '^', action '^'; a rule is STATE SYMBOL ACTION NEWSTATE with one space between\n"
         "p.mt:6:5: warning: rule 1's action 'l' writes the letter l: only capital L and R move the head, and capital "
         "H only changes the state; read as state 1, symbol '0', action 'l', new state 1\n"
         "p.mt:7:3: warning: rule 2 reads Cyrillic '\u0430' (byte \\xE0), the tape holds Latin 'a' (byte \\x61): the "
         "two look alike but are different symbols, and one never matches the other\n"},
        // A rule that ran on into the next line is where the mistake is.
        {"no space after the state", Program("ab", "2", "2", "11 L 1\r\n1 + 1 0\r\n"),
         "p.mt:6:1: error: Invalid numeric input: rule 1 runs on into line 7, read as state 11, symbol 'L', action "
         "'1', new state 1; rule 2 starts with \"+\", a state must be a number; a rule is STATE SYMBOL ACTION "
         "NEWSTATE with one space between\n"},
        {"new state forgotten", Program("ab", "2", "3", "1 1 L 1\r\n1 + 1\r\n1 a b 0\r\n"),
         "p.mt:7:1: error: Invalid numeric input: rule 2 runs on into line 8, read as state 1, symbol '+', action "
         "'1', new state 1; rule 3 starts with \"a\", a state must be a number; a rule is STATE SYMBOL ACTION "
         "NEWSTATE with one space between\n"},
        {"new state forgotten, the next lines read on", Program("ab", "2", "3", "1 0 1\r\n1 1 L 1\r\n2 a b 0\r\n"),
         "p.mt:6:1: error: Invalid numeric input: rule 1 runs on into line 7, read as state 1, symbol '0', action "
         "'1', new state 1; rule 3 starts with \"a\", a state must be a number; a rule is STATE SYMBOL ACTION "
         "NEWSTATE with one space between\n"},
        {"new state forgotten in the last rule", Program("ab", "2", "1", "1 + 1\r\nabc 0\r\n"),
         "p.mt:6:1: error: Invalid numeric input: rule 1 runs on into line 7, read as state 1, symbol '+', action "
         "'1'; rule 1 goes to \"abc\", a state must be a number; a rule is STATE SYMBOL ACTION NEWSTATE with one "
         "space between\n"},
        {"comment line 3 doubled", "title\r\nab\r\nnote\r\nmore\r\n2\r\n4\r\n" + std::string(kRules),
         "p.mt:4:1: error: Invalid numeric input: the number of states reads \"more\", a count must be a number\n"
         "p.mt:4:1: warning: line 4 is read for the number of states, but lines 5 and 6 hold the counts: the comment "
         "line 3 seems doubled, which moves the counts and the rules a line down; keep one comment line\n"},
        {"UTF-8 letter as a symbol", Program("ab", "2", "1", "1 \xD0\xB6 b 0\r\n"),
         "p.mt:6:6: error: Invalid numeric input: rule 1 goes to \"b\", a state must be a number; the rule holds the "
         "UTF-8 letter \"\xD0\xB6\", which reads as 2 characters: program files are single-byte code page 1251\n"},
        {"state out of range", Program("ab", "2", "1", "1 a b 2147483648\r\n"),
         "p.mt:6:7: error: Invalid numeric input: rule 1 goes to \"2147483648\", a state must be a number within "
         "-2147483648 and 2147483647\n"},
        {"letter on line 4", Program("ab", "two", "1", "1 a b 0\r\n"),
         "p.mt:4:1: error: Invalid numeric input: the number of states reads \"two\", a count must be a number\n"},
        {"word glued to the count", Program("ab", "2", "4rules", kRules),
         "p.mt:5:1: error: Invalid numeric input: the rule count reads \"4rules\", a count must be a number\n"},
        {"count below -1", Program("ab", "2", "-4", kRules),
         "p.mt:5:1: error: Range check error: the rule count \"-4\" lies outside -1 to 32767\n"},
        {"LF line ends", "title\nab\n\n2\n1\n1 a b 0\n",
         "p.mt:1:6: error: Lines end in LF; program files need CR LF or CR line ends: the file reads as one line and "
         "ends before the rule count of line 5; save it with CR LF line ends or convert it with unix2dos\n"},
        {"ends before line 5", "title\r\nab\r\n\r\n2\r\n",
         "p.mt:5:1: error: Program file ends before its rule count: the file ends here, and line 5 must hold the rule "
         "count\n"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = CheckOne(c.bytes);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.output);
    }
}

// A run meets the same failure and tells it at the same place, from the
// load's own record of the rules it read.
TEST(RunnerCheck, ARunLocatesAFailureAfterARunOnRuleAsCheckDoes) {
    TempFolder dir;
    dir.write("p.mt", Program("ab", "2", "3", "1 0 1\r\n1 1 L 1\r\n2 a b 0\r\n"));
    const RunResult check = RunTuring({"--check", "p.mt"}, dir.path());
    const RunResult run = RunTuring({"p.mt"}, dir.path());
    // rfind with start 0 can match only at the very beginning, so a result of 0 means the output
    // starts with this text. It is an ASSERT because the last check searches for check.out: if
    // that were empty, finding it would prove little.
    ASSERT_EQ(check.out.rfind("p.mt:6:1: error: Invalid numeric input: rule 1 runs on into line 7", 0), 0u)
        << check.out;
    EXPECT_EQ(run.status, 1);
    // --check prints its finding on standard output, a run on standard error. The line feed in
    // front demands that the finding starts a line of its own there, after whatever the run
    // printed first.
    EXPECT_NE(run.err.find("\n" + check.out), std::string::npos) << run.err;
}

// A warning leaves the status at 0, while one file that cannot be loaded makes it 1 for the whole
// call.
TEST(RunnerCheck, StatusIsOneWhenAnyFileFailsToLoad) {
    TempFolder dir;
    dir.write("good.mt", Clean());
    dir.write("wordy.mt", Program("ab", "1", "4", kRules));
    const RunResult good = RunTuring({"--check", "good.mt", "wordy.mt"}, dir.path());
    EXPECT_EQ(good.status, 0);
    // good.mt is named first, yet the output starts with wordy.mt: a file without findings prints
    // nothing, not even its name.
    EXPECT_EQ(good.out.rfind("wordy.mt:4:1: warning: ", 0), 0u) << good.out;
    // missing.mt is not written to the folder. Its error has no line or column, and the warning
    // for wordy.mt right behind it shows that the check went on to the next file.
    const RunResult mixed = RunTuring({"--check", "good.mt", "missing.mt", "wordy.mt"}, dir.path());
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.out.find("missing.mt: error: File not found\nwordy.mt:4:1: warning: "), std::string::npos)
        << mixed.out;
}

TEST(RunnerCheck, ShippedExamplesHaveNothingToReport) {
    std::vector<std::string> args{"--check"};
    // The iterator gives the files in no fixed order, which does not matter here as the expected
    // output is empty.
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR))
        if (entry.path().extension() == ".mt") args.push_back(entry.path().string());
    // args already holds --check, so a size above 1 means that an example was found. Without this,
    // a folder with no examples would turn into a call without files and fail for that reason
    // instead.
    ASSERT_GT(args.size(), 1u);
    const RunResult run = RunTuring(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// Status 2 stands for arguments that are refused, apart from the 1 of a file that fails to load.
TEST(RunnerCheck, TakesOnlyProgramFiles) {
    // The calls tried are no file at all, another option after --check and another option before
    // it. p.mt is not created: a missing file gives status 1, so a 2 shows that the arguments were
    // refused first.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check"}, std::vector<std::string>{"--check", "--json", "p.mt"},
          std::vector<std::string>{"--expect-halt", "--check", "p.mt"}}) {
        const RunResult run = RunTuring(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "");
    }
}

// A folder stands for its *.mt files, as with --suite.
TEST(RunnerCheck, TakesFoldersForTheirProgramFiles) {
    TempFolder dir;
    // TempFolder::write creates files but no folders, so this one must exist before the names that
    // start with class/ are written.
    std::filesystem::create_directory(dir.path() + "/class");
    dir.write("class/b.mt", Program("ab", "1", "4", kRules));
    dir.write("class/a.mt", Clean());
    dir.write("class/notes.txt", "not a program");
    const RunResult run = RunTuring({"--check", "class"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // a.mt has nothing to report, so the output starts with b.mt, named with the folder in front
    // as the argument gave it.
    EXPECT_EQ(run.out.rfind("class/b.mt:4:1: warning: ", 0), 0u) << run.out;
    // The text of notes.txt is no program: had it been picked up, its error would name it here and
    // make the status 1.
    EXPECT_EQ(run.out.find("notes.txt"), std::string::npos) << run.out;
    std::filesystem::create_directory(dir.path() + "/empty");
    const RunResult empty = RunTuring({"--check", "empty"}, dir.path());
    // A folder without programs counts as a wrong argument, not as a check that found nothing.
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err.rfind("turing-run: ", 0), 0u) << empty.err;
}

// A file too large for the memory there is: a finding, never an abort.
TEST(RunnerCheck, AFileTooLargeForMemoryIsAnErrorOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // GTEST_SKIP returns from the test, so in such a build the child is not started at all.
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit allows";
#endif
    TempFolder dir;
    dir.write("huge.mt", Program(std::string(24 << 20, 'a'), "2", "4", kRules));
    dir.write("good.mt", Program("ab", "1", "4", kRules));
    ChildLimits limits;
    // The limit is in bytes: 40000 << 10 is 40,960,000, about 39 MiB. One copy of the huge file's
    // text takes 24 MiB of it and a second would need 48 in all, while the small file fits easily.
    // The limit is set in the child alone, so the test process keeps its memory.
    limits.addressSpace = 40000 << 10;
    const RunResult run = RunInChild({"--check", "huge.mt", "good.mt"}, dir.path(), limits);
    // An abort would end the child by a signal, which RunInChild reports as status -1; a 1 means
    // that it exited by itself.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.rfind("huge.mt", 0), 0u) << run.out;
    // The first letter is left out, so the message may start with a capital or a small one.
    EXPECT_NE(run.out.find("ut of memory"), std::string::npos) << run.out;
    // good.mt is checked after huge.mt in the same process and under the same limit, so the
    // failure must neither end the run nor leave too little memory for the next file.
    EXPECT_NE(run.out.find("good.mt:4:1: warning: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace turing::testing
