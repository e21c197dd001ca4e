#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include "check/FindingText.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

using nlohmann::json;

// Reads the blank tape's Cyrillic letters with a Latin 'a': stuck on the first cell.
constexpr std::string_view kLookAlike = "title\r\n\xE0\xE1\r\n\r\n1\r\n3\r\n1 a R 1\r\n1 \xE1 R 1\r\n1 ^ H 0\r\n";
// Counts one rule of two: stuck after the first.
constexpr std::string_view kShortCount = "title\r\n0\r\n\r\n1\r\n1\r\n1 0 1 1\r\n1 1 R 0\r\n";

struct DiagnosisCase {
    const char* name;
    std::string_view program;
    std::string tape;     // typed, as on a command line or in a suite
    std::string finding;  // the first finding, as located in p.mt
    const char* code;
    int line, column;
};

const std::vector<DiagnosisCase>& Cases() {
    static const std::vector<DiagnosisCase> cases = {
        {"look-alike", kLookAlike, "\xD0\xB0\xD0\xB1\xD0\xB1",
         "p.mt:6:3: warning: the machine is stuck in state 1 reading Cyrillic '\xD0\xB0' (byte \\xE0), and rule 1 of "
         "state 1 reads Latin 'a' (byte \\x61): the two look alike but are different symbols, and one never matches "
         "the other",
         "stuck-on-look-alike", 6, 3},
        {"rule count too low", kShortCount, "0",
         "p.mt:5:1: warning: line 5 counts 1 rule but 2 rule lines follow; line 7 is never read", "rules-not-read", 5,
         1},
    };
    return cases;
}

// The findings stand beside the failure in the run's summary and in every
// suite format, with a command that reruns the case.
TEST(Diagnosis, FailuresNameTheFindingsThatBearOnThem) {
    for (const DiagnosisCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("p.mt", std::string(c.program));
        dir.write("lab.suite", c.tape + "\tnever\n");
        const RunResult run = RunTuring({"--tape", c.tape, "p.mt"}, dir.path());
        EXPECT_NE(run.out.find("\ncheck:    " + c.finding + "\n"), std::string::npos) << run.out;

        const TempFolder back;
        const RunResult text =
            RunTuring({"--suite", "lab.suite", "--report-dir", back.path() + "/back", "p.mt"}, dir.path());
        const std::string rerun = "turing-run --tape " + c.tape + " --expect-tape never --expect-halt p.mt";
        EXPECT_NE(text.out.find("\n  check: " + c.finding + "\n"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("\n  rerun: " + rerun + "\n"), std::string::npos) << text.out;
        EXPECT_NE(ReadFile(back.path() + "/back/p.mt.txt").find("  check: " + c.finding), std::string::npos);

        const json report =
            json::parse(RunTuring({"--suite", "lab.suite", "--format", "json", "p.mt"}, dir.path()).out);
        const json& found = report["programs"][0]["cases"][0];
        EXPECT_EQ(found["check"][0], c.finding);
        // The same finding as data, its text the located line's after the place.
        const json& data = found["findings"][0];
        EXPECT_EQ(data["code"], c.code);
        EXPECT_EQ(data["severity"], "warning");
        EXPECT_EQ(data["line"], c.line);
        EXPECT_EQ(data["column"], c.column);
        EXPECT_EQ("p.mt:" + std::to_string(c.line) + ":" + std::to_string(c.column) +
                      ": warning: " + data["text"].get<std::string>(),
                  c.finding);
        EXPECT_EQ(found["rerun"], rerun);

        const json results =
            json::parse(RunTuring({"--suite", "lab.suite", "--format", "gradescope", "p.mt"}, dir.path()).out);
        EXPECT_NE(results["tests"][0]["output"].get<std::string>().find("\ncheck: " + c.finding + "\n"),
                  std::string::npos);

        const RunResult junit = RunTuring({"--suite", "lab.suite", "--format", "junit", "p.mt"}, dir.path());
        EXPECT_NE(junit.out.find("\ncheck: " + c.finding + "\n"), std::string::npos) << junit.out;
        EXPECT_NE(junit.out.find("\nrerun: " + rerun + "</failure>"), std::string::npos) << junit.out;
    }
}

// A program that does not load shows --check's warnings beside its error.
TEST(Diagnosis, ALoadErrorComesWithTheWarningsBesideIt) {
    TempFolder dir;
    dir.write("p.mt", "title\r\n0\r\n\r\n1\r\n2\r\n1 0 l 1\r\n1 ^ ^ x\r\n");
    const RunResult run = RunTuring({"p.mt"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("p.mt:7:7: error: Invalid numeric input: rule 2 goes to \"x\""), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\np.mt:6:5: warning: rule 1's action 'l' writes the letter l"), std::string::npos)
        << run.err;
}

// What a command prints, run by the shell in `dir`.
std::string Shell(const std::string& dir, const std::string& command) {
    std::string out;
    FILE* pipe = popen(("cd '" + dir + "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe) return "<no shell>";
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// The rerun command, pasted into a shell, runs the same program on the same
// tape, whatever the name and the tape hold.
TEST(Diagnosis, TheRerunCommandReproducesTheCaseInAShell) {
    struct Rerun {
        std::string name;
        std::string input;  // as the suite holds it
        std::string tape;   // the summary's tape line
    };
    const std::vector<Rerun> cases = {
        {"plain.mt", "\xD0\xB0\xD0\xB1", "\xD0\xB0\xD0\xB1"},
        {"it's a.mt", "a b", "a b"},
        {"-dash.mt", "x'y", "x'y"},
        {"line\nbreak.mt", "$HOME", "$HOME"},
        {"byte\xFF.mt", "`id`", "`id`"},
        {"\xD0\x98.mt", "\xD0\xB0\xE2\x84\x96", "\xD0\xB0\xE2\x84\x96"},
    };
    for (const Rerun& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // Stuck at once on any tape: no rule reads its first cell.
        dir.write(c.name, "title\r\n\r\n\r\n1\r\n1\r\n1 z z 0\r\n");
        dir.write("lab.suite", c.input + "\tnever\n");
        const json report =
            json::parse(RunTuring({"--suite", "lab.suite", "--format", "json", "--", c.name}, dir.path()).out);
        const std::string rerun = report["programs"][0]["cases"][0]["rerun"];
        ASSERT_EQ(rerun.rfind("turing-run ", 0), 0u) << rerun;
        const std::string out = Shell(dir.path(), std::string("'") + TURING_RUN_PATH + "'" + rerun.substr(10));
        EXPECT_NE(out.find("\ntape:     " + c.tape + "\n"), std::string::npos) << rerun << '\n' << out;
    }
}

// The exit status of a command in a shell, run in `dir`.
int ShellStatus(const std::string& dir, const std::string& command) {
    const int status = std::system(("cd '" + dir + "' && " + command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The rerun command checks the case as the suite does: it fails with the
// runner's status for that failure, and passes on a program that passes.
TEST(Diagnosis, TheRerunCommandChecksTheCase) {
    TempFolder dir;
    dir.write("right.mt", "right\r\n\r\n\r\n1\r\n5\r\n1 1 0 0\r\n1 2 L 1\r\n1 ^ L 1\r\n1 x x 0\r\n1 3 0 0\r\n");
    dir.write("wrong.mt", "wrong\r\n\r\n\r\n1\r\n3\r\n1 1 1 0\r\n1 2 0 0\r\n1 3 3 1\r\n");
    dir.write("lab.suite", "1\t0\n1\t*\thead=0\n2\t*\thalt=no\nx\tx\n3\t0\n");
    const std::vector<int> statuses = {3, 3, 3, 5, 4};  // tape, head, halt, stuck, loops
    std::vector<std::string> reruns;
    for (const std::string& line : Lines(RunTuring({"--suite", "lab.suite", "wrong.mt"}, dir.path()).out))
        if (line.starts_with("  rerun: turing-run ")) reruns.push_back(line.substr(19));
    ASSERT_EQ(reruns.size(), statuses.size());
    const std::string runner = std::string("'") + TURING_RUN_PATH + "'";
    for (std::size_t i = 0; i < reruns.size(); ++i) {
        SCOPED_TRACE(reruns[i]);
        EXPECT_EQ(ShellStatus(dir.path(), runner + reruns[i]), statuses[i]);
        const std::string onRight = reruns[i].substr(0, reruns[i].size() - 8) + "right.mt";
        EXPECT_EQ(ShellStatus(dir.path(), runner + onRight), 0);
    }
}

// A tape no shell can carry gets no command that would run another tape.
TEST(Diagnosis, NoRerunCommandForATapeWithANulByte) {
    TempFolder dir;
    dir.write("p.mt", "title\r\n\r\n\r\n1\r\n1\r\n1 z z 0\r\n");
    dir.write("lab.suite", std::string("a\0b\t*\n1\tz\0\n", 11));
    const std::string text = RunTuring({"--suite", "lab.suite", "p.mt"}, dir.path()).out;
    EXPECT_NE(text.find("\n  rerun: none: the input 'a\\x00b' holds a NUL byte (\\x00), which no shell can hand to a "
                        "command; the case runs only in the suite\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n  rerun: none: the expected tape 'z\\x00' holds a NUL byte"), std::string::npos) << text;
    const json report = json::parse(RunTuring({"--suite", "lab.suite", "--format", "json", "p.mt"}, dir.path()).out);
    EXPECT_EQ(report["programs"][0]["cases"][0]["rerun"].get<std::string>().rfind("none: the input", 0), 0u);
}

// A program of the most rules a file holds, all but the first never applied:
// 32,766 findings, of which every report shows the first few and a count.
TEST(Diagnosis, ReportsShowAFewFindingsHoweverLargeTheProgram) {
    TempFolder dir;
    std::string program = "big\r\n1\r\n\r\n32767\r\n32767\r\n1 1 0 0\r\n";
    for (int state = 2; state <= 32767; ++state)
        program += std::to_string(state) + " x x " + std::to_string(state) + "\r\n";
    dir.write("big.mt", program);
    dir.write("lab.suite", "1\t1\n0\t1\n");
    const std::string more = "check: ... and 32,761 more; turing-run --check lists them all";
    const TempFolder back;
    const RunResult text =
        RunTuring({"--suite", "lab.suite", "--report-dir", back.path() + "/back", "big.mt"}, dir.path());
    const std::string handedBack = ReadFile(back.path() + "/back/big.mt.txt");
    for (const std::string* report : {&text.out, &handedBack}) {
        std::vector<std::string> checks;
        for (const std::string& line : Lines(*report))
            if (line.starts_with("  check: ")) checks.push_back(line.substr(2));
        ASSERT_EQ(checks.size(), 2 * (check::kFindingsShown + 1)) << *report;
        EXPECT_EQ(checks[check::kFindingsShown], more);
        EXPECT_EQ(checks[0].rfind("check: big.mt:7:1: warning: state 2 ", 0), 0u) << checks[0];
    }
    // Every format stays a few kilobytes, where each failure once held all 32,766 lines.
    for (const char* format : {"json", "junit", "gradescope"}) {
        SCOPED_TRACE(format);
        const RunResult run = RunTuring({"--suite", "lab.suite", "--format", format, "big.mt"}, dir.path());
        EXPECT_LT(run.out.size(), 8000u);
        EXPECT_NE(run.out.find(std::string(format) == "json" ? "\"moreFindings\": 32761" : more), std::string::npos);
    }
    const json report = json::parse(RunTuring({"--suite", "lab.suite", "--format", "json", "big.mt"}, dir.path()).out);
    EXPECT_EQ(report["programs"][0]["cases"][0]["check"].size(), check::kFindingsShown);
    EXPECT_EQ(report["programs"][0]["cases"][0]["findings"].size(), check::kFindingsShown);
    const RunResult single = RunTuring({"--tape", "0", "--expect-tape", "1", "big.mt"}, dir.path());
    EXPECT_NE(single.out.find("\ncheck:    ... and 32,761 more; turing-run --check lists them all\nstate:"),
              std::string::npos)
        << single.out.substr(0, 2000);
}

// The count is grouped by thousands from the right.
TEST(Diagnosis, TheCountOfMoreFindingsIsGroupedByThousands) {
    const std::pair<std::size_t, const char*> counts[] = {
        {7, "7"}, {999, "999"}, {1000, "1,000"}, {32761, "32,761"}, {1234567, "1,234,567"}};
    for (const auto& [count, grouped] : counts)
        EXPECT_EQ(check::MoreFindingsText(count),
                  std::string("... and ") + grouped + " more; turing-run --check lists them all");
}

// Letters and digits the window shows alike get a hint wherever one stands
// for another: a tape or head that failed its check, a stuck machine, --check.
TEST(Diagnosis, LookAlikesAreNamedWhereOneStandsForAnother) {
    struct Hint {
        const char* name;
        std::string program;  // p.mt
        std::vector<std::string> args;
        std::string shown;  // in stdout or stderr
        bool hinted;
    };
    // Writes Cyrillic 'У' on x, Latin 'O' on 1, Cyrillic 'О' on 2, and 'Z' then 'У' on 3.
    const std::string writer = "w\r\n\r\n\r\n2\r\n5\r\n1 x \xD3 0\r\n1 1 O 0\r\n1 2 \xCE 0\r\n1 3 Z 2\r\n2 Z R 0\r\n";
    const std::string hint = " belongs: the two look alike but are different symbols";
    const std::vector<Hint> hints = {
        {"Y for У",
         writer,
         {"--suite", "lab.suite", "p.mt"},
         "tape '[\xD0\xA3]', state 0, head '\xD0\xA3', 2 steps; the tape holds Cyrillic '\xD0\xA3' (byte \\xD3) where Latin "
         "'Y' (byte \\x59)" +
             hint,
         true},
        {"digit 0 for Latin O",
         writer,
         {"--suite", "lab.suite", "p.mt"},
         "the tape holds Latin 'O' (byte \\x4F) where digit '0' (byte \\x30)" + hint,
         true},
        {"head 0 for Cyrillic О",
         writer,
         {"--suite", "lab.suite", "p.mt"},
         "the head cell holds Cyrillic '\xD0\x9E' (byte \\xCE) where digit '0' (byte \\x30)" + hint,
         true},
        {"a single run",
         writer,
         {"--tape", "x", "--expect-tape", "Y", "p.mt"},
         "turing-run: expected tape 'Y', found '\xD0\xA3'; the tape holds Cyrillic '\xD0\xA3' (byte \\xD3) where Latin 'Y' (byte "
         "\\x59)" +
             hint,
         true},
        {"tapes apart by more than a look-alike",
         writer,
         {"--tape", "3", "--expect-tape", "YY", "p.mt"},
         "turing-run: expected tape 'YY', found 'Z'\n",
         false},
        {"stuck on Cyrillic О where a rule reads 0",
         "s\r\n\xCE\r\n\r\n1\r\n1\r\n1 0 1 0\r\n",
         {"p.mt"},
         "check:    p.mt:6:3: warning: the machine is stuck in state 1 reading Cyrillic '\xD0\x9E' (byte \\xCE), and rule 1 "
         "of state 1 reads digit '0' (byte \\x30): the two look alike",
         true},
        {"--check: a letter O among digits",
         "s\r\n10O1\r\n\r\n1\r\n1\r\n1 1 R 1\r\n",
         {"--check", "p.mt"},
         "p.mt:2:3: warning: the tape holds Latin 'O' (byte \\x4F) among digits, and digit '0' (byte \\x30) at column 2: "
         "the two look alike but are different symbols, and one never matches the other; write digit '0' here",
         true},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.name);
        TempFolder dir;
        dir.write("p.mt", h.program);
        dir.write("lab.suite", "x\tY\n1\t0\n2\t*\thead=0\n");
        const RunResult run = RunTuring(h.args, dir.path());
        const std::string shown = run.out + run.err;
        EXPECT_NE(shown.find(h.shown), std::string::npos) << shown;
        if (!h.hinted) {
            EXPECT_EQ(shown.find(hint), std::string::npos) << shown;
        }
    }
    // JSON gives the two symbols of each failed check that only look-alikes tell apart.
    TempFolder dir;
    dir.write("p.mt", hints.front().program);
    dir.write("lab.suite", "x\tY\n1\t0\n2\t*\thead=0\n3\tY\n");
    const json report = json::parse(RunTuring({"--suite", "lab.suite", "--format", "json", "p.mt"}, dir.path()).out);
    const json& cases = report["programs"][0]["cases"];
    EXPECT_EQ(cases[0]["found"]["lookAlike"], json::parse(R"({"expected": "Y", "found": "\u0423"})"));
    EXPECT_EQ(cases[2]["found"]["lookAlike"], json::parse(R"({"expected": "0", "found": "\u041e"})"));
    EXPECT_FALSE(cases[3]["found"].contains("lookAlike"));
}

// Read with the suite: each line located SUITE:LINE:COL on stderr, the run
// going on; a letter told once, where it first stands.
TEST(SuiteLint, WarnsOfTapesNoProgramCanMatch) {
    struct Lint {
        const char* name;
        std::string suite;
        std::string warnings;
    };
    const std::vector<Lint> cases = {
        {"Cyrillic in the suite, Latin in the programs", "\xD0\xB0\xD0\xB1\t*\n\xD0\xB0\t\xD0\xB0\n",
         "s.suite:1:1: warning: the input holds Cyrillic '\xD0\xB0' (byte \\xE0), and the programs use Latin 'a' "
         "(byte \\x61) but never it: the two look alike but are different symbols\n"},
        {"a letter no program writes", "ab\tabz\nb\tz\n",
         "s.suite:1:6: warning: the expected tape holds 'z', which no program writes and the input does not hold: "
         "no program can pass this case\n"},
        {"a letter the input brings", "abz\tzab\n", ""},
        {"a trailing space", "ab\tab \n",
         "s.suite:1:6: warning: the expected tape ends in a space, which is a cell "
         "every program must leave there, not a blank; remove it, or write ^ for a "
         "blank\n"},
        {"letters the programs write", "ab\tbb\n", ""},
    };
    for (const Lint& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // Reads a, b and the blank; writes b.
        dir.write("p.mt", "title\r\nab\r\n\r\n1\r\n3\r\n1 a b 1\r\n1 b R 1\r\n1 ^ ^ 0\r\n");
        dir.write("s.suite", c.suite);
        const RunResult run = RunTuring({"--suite", "s.suite", "--format", "csv", "p.mt"}, dir.path());
        EXPECT_EQ(run.err, c.warnings);
        EXPECT_NE(run.out.find("p.mt,"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace turing::testing
