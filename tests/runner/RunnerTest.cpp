#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/runner/ChildRun.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

TEST(RunnerStartUp, MissingProgramLeavesTheBannerWindowAndFailsWithStatus1) {
    const TempFolder dir;
    const RunResult run = RunTuring({"--json", "missing.mt"}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "File not found.\nmissing.mt: error: File not found\n");
    EXPECT_EQ(run.out,
              "{\n"
              "  \"Tape\": \"\\u00CC\\u00E0\\u00F8\\u00E8\\u00ED\\u00E0 \\u00D2\\u00FC\\u00FE\\u00F0\\u00E8\\u00ED"
              "\\u00E3\\u00E0 \\u00C2\\u00E5\\u00F0\\u00F1\\u00E8\\u00FF 1.0 \\u00F4\\u00E8\\u00ED\\u00E0\\u00EB"
              "\\u00FC\\u00ED\\u00E0\\u00FF. Built for students and teachers who run, study and share programs.\",\n"
              "  \"HeadPos\": 0,\n"
              "  \"TapeCounter\": 50,\n"
              "  \"CurState\": 0,\n"
              "  \"CallCount\": 0,\n"
              "  \"Running\": false,\n"
              "  \"Moving\": false,\n"
              "  \"MovePhase\": 0,\n"
              "  \"RuleCount\": 0,\n"
              "  \"Rules\": [],\n"
              "  \"Label3\": \"Undefined\",\n"
              "  \"Label4\": \"0\",\n"
              "  \"Label6\": \"45\",\n"
              "  \"Label12\": \"Label12\",\n"
              "  \"Label14\": \"Label14\",\n"
              "  \"ListBox1\": [],\n"
              "  \"Errors\": [\"File not found\"],\n"
              "  \"Findings\": [{\"line\": 0, \"column\": 0, \"severity\": \"error\", \"code\": \"io-error\", "
              "\"text\": \"File not found\"}],\n"
              "  \"Outcome\": \"stopped\",\n"
              "  \"Loop\": null,\n"
              "  \"Steps\": 0,\n"
              "  \"Ticks\": 0\n"
              "}\n");
}

TEST(RunnerStartUp, LoadFailingMidwayKeepsWhatWasReadAndDoesNotRun) {
    const RunResult run = RunTuring({"--json", Fixture("bad-rule.mt")});
    EXPECT_EQ(run.status, 1);
    // The error box's text, then the same failure located for an editor.
    EXPECT_EQ(run.err.rfind("Invalid numeric input.\n" + Fixture("bad-rule.mt") +
                                ":7:7: error: Invalid numeric input: rule 2 goes to \"x\", a state must be a number",
                            0),
              0u)
        << run.err;
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(machine.at("Tape"), "ab");  // line 2 as read, no blanks added
    EXPECT_EQ(machine.at("RuleCount"), 2);
    const std::string none(1, '\0');
    EXPECT_EQ(machine.at("Rules"), nlohmann::json::array({{0, none, none, 0}, {1, "b", "a", 1}, {0, none, none, 0}}));
    EXPECT_EQ(machine.at("ListBox1"), nlohmann::json::array({" q1 a  ->  b q1 "}));
    EXPECT_EQ(machine.at("Label12"), "2");
    EXPECT_EQ(machine.at("CallCount"), 0);
    EXPECT_EQ(machine.at("Label14"), "Label14");
    EXPECT_EQ(machine.at("Running"), false);
    EXPECT_EQ(machine.at("Errors"), nlohmann::json::array({"Invalid numeric input"}));
}

struct ExampleCase {
    const char* file;
    const char* tape;  // the tape's non-blank stretch after the run
    const char* calls;
};

class RunnerExamples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(RunnerExamples, HaltsWithTheExpectedTape) {
    const ExampleCase& c = GetParam();
    const RunResult run = RunTuring({"--json", Example(c.file)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(TapeStretch(machine), c.tape);
    EXPECT_EQ(machine.at("CurState"), 0);
    EXPECT_EQ(machine.at("Running"), false);
    EXPECT_EQ(machine.at("Moving"), false);
    EXPECT_EQ(machine.at("Errors"), nlohmann::json::array());
    if (*c.calls) {
        EXPECT_EQ(machine.at("CallCount").dump(), c.calls);
        EXPECT_EQ(machine.at("Label14"), c.calls);
    }
}

// Step calls: one per rule applied, plus the call that finds state 0
// (two when the last rule of the table is an H rule into state 0).
INSTANTIATE_TEST_SUITE_P(Examples, RunnerExamples,
                         ::testing::Values(ExampleCase{"prg1.mt", "baabba", "14"},
                                           ExampleCase{"binary-increment.mt", "1100", "11"},
                                           ExampleCase{"unary-adder.mt", "11111", "10"},
                                           ExampleCase{"palindrome.mt", "Y", ""}));

TEST(RunnerExamples, BusyBeaverOfFiveStatesWritesItsOnes) {
    const RunResult run = RunTuring({"--json", Example("bb.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json machine = MachineJson(run.out);
    const std::string tape = machine.at("Tape");
    EXPECT_EQ(std::count(tape.begin(), tape.end(), '1'), 4098);
    // Two rules per transition and the call that finds state 0.
    EXPECT_EQ(machine.at("CallCount"), 94353741);
    EXPECT_EQ(machine.at("CurState"), 0);
}

TEST(RunnerExamples, BinaryIncrementTakesFourTicksPerMoveAndOnePerWrite) {
    // 7 moves (3 move ticks and 1 step tick each) and 4 more step calls, the first inside Run.
    const RunResult run = RunTuring({"--json", Example("binary-increment.mt")});
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(machine.at("Ticks"), 31);
    EXPECT_EQ(machine.at("HeadPos"), 1);
    EXPECT_EQ(machine.at("Label4"), "1");
}

TEST(RunnerOutput, BytesOfTheTapeAreEscapedInJson) {
    const RunResult run = RunTuring({"--json", "--max-ticks", "3", Fixture("odd-bytes.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string escaped = "\n  \"Tape\": \"^^a\\u0022b\\u005Cc\\u0009\\u007F\\u00FF\\u000A~^^^";
    EXPECT_NE(run.out.find(escaped), std::string::npos) << run.out;
    // No rules: every tick is a step call that applies nothing, and the machine keeps running.
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(machine.at("Ticks"), 3);
    EXPECT_EQ(machine.at("CallCount"), 4);
    EXPECT_EQ(machine.at("Running"), true);
}

// A stuck machine would only count steps for ever, so the summary's run stops
// there; one that keeps applying rules runs to the tick limit.
TEST(RunnerOutput, SummaryTellsStuckFromDidNotHalt) {
    const RunResult stuck = RunTuring({"--max-ticks", "3", Fixture("odd-bytes.mt")});
    EXPECT_EQ(stuck.status, 0);
    EXPECT_NE(stuck.out.find("outcome:  stuck: state 1 reading 'a' has no rule\n"), std::string::npos) << stuck.out;
    EXPECT_NE(stuck.out.find("ticks:    0\n"), std::string::npos) << stuck.out;
    EXPECT_NE(stuck.out.find("a\"b\\x5Cc\\x09\\x7F\u044F\\x0A~"), std::string::npos) << stuck.out;
    const RunResult endless = RunTuring({"--max-ticks", "3", Fixture("endless.mt")});
    EXPECT_EQ(endless.status, 0);
    EXPECT_NE(endless.out.find("outcome:  did not halt within 3 ticks\n"), std::string::npos) << endless.out;
}

TEST(RunnerOutput, SummaryOfAHaltedRunShowsTapeAndCounts) {
    const RunResult run = RunTuring({Example("binary-increment.mt")});
    EXPECT_EQ(run.status, 0);
    for (const char* line : {"outcome:  halted\n", "steps:    11\n", "ticks:    31\n", "tape:     1100\n",
                             "labels:   state 0, position 1, tape length 51, states 3, calls 11\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

TEST(RunnerOutput, SummaryElidesTheMiddleOfALongTape) {
    TempFolder dir;
    dir.write("long.mt", "long\r\n" + std::string(150, 'a') + std::string(150, 'b') + "\r\n\r\n0\r\n0\r\n");
    const RunResult run = RunTuring({"--max-ticks", "1", "long.mt"}, dir.path());
    EXPECT_NE(
        run.out.find("tape:     " + std::string(100, 'a') + " ... (100 cells) ... " + std::string(100, 'b') + "\n"),
        std::string::npos)
        << run.out;
}

// Counts of one take the singular; a failed load shows no label caption as a
// value and reads no cell beyond the tape.
TEST(RunnerOutput, SummaryCountsInWordsAndShowsOnlyWhatTheMachineHolds) {
    TempFolder dir;
    dir.write("one.mt", "one cell, then no count\r\n1\r\nc\r\nc\r\n2\r\n");
    dir.write("long.mt", "long\r\n" + std::string(201, 'a') + "\r\n\r\n0\r\n0\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--max-ticks", "1", Fixture("endless.mt")}, "outcome:  did not halt within 1 tick\n"},
        {{"--max-ticks", "1", "long.mt"}, " ... (1 cell) ... "},
        {{"one.mt"}, "head:     0 (its cell lies outside the tape)\n"},
        {{"one.mt"}, "tape:     1\n          1 cell from offset 0 of 1\n"},
        {{"one.mt"}, "labels:   state Undefined, position 0, tape length 45, states (not set), calls (not set)\n"},
    };
    for (const auto& [args, line] : cases) {
        const RunResult run = RunTuring(args, dir.path());
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    }
}

// No file name forges a line of the summary or of the located load error, or
// reaches the terminal as a control: names are escaped as --check escapes them.
TEST(RunnerOutput, NoFileNameForgesALine) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"x.mt\noutcome:  halted", "x.mt\\x0Aoutcome:  halted"},
        {"x\x1B[2J.mt", "x\\x1B[2J.mt"},
        {"x\xC2\x85outcome.mt", "x\\xC2\\x85outcome.mt"},  // U+0085, a line end to some readers
        {"x\xE2\x80\xA8.mt", "x\\xE2\\x80\\xA8.mt"},       // U+2028
        {"x\xE2\x80\xA9.mt", "x\\xE2\\x80\\xA9.mt"},       // U+2029
        {"x\xE2\x80\xAE.mt", "x\\xE2\\x80\\xAE.mt"},       // U+202E turns the rest of the line around
    };
    TempFolder dir;
    for (const auto& [name, shown] : names) {
        SCOPED_TRACE(shown);
        dir.write(name, "no count\r\n1\r\nc\r\nc\r\n2\r\n");
        const RunResult run = RunTuring({name}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.rfind("program:  " + shown + "\noutcome:  stopped, never ran\n", 0), 0u) << run.out;
        EXPECT_NE(run.err.find("\n" + shown + ":4:1: error: Invalid numeric input"), std::string::npos) << run.err;
        const RunResult check = RunTuring({"--check", name}, dir.path());
        EXPECT_NE(check.out.find(shown + ":4:1: error: Invalid numeric input"), std::string::npos) << check.out;
        // The same file read as a suite is a bad suite, named in its error.
        const RunResult suite = RunTuring({"--suite", name, Example("palindrome.mt")}, dir.path());
        EXPECT_EQ(suite.err.rfind("turing-run: " + shown + ":", 0), 0u) << suite.err;
        for (const std::string* text : {&run.out, &run.err, &check.out, &suite.err})
            EXPECT_EQ(text->find(name), std::string::npos) << *text;
    }
}

struct EventCase {
    std::vector<std::string> events;
    std::vector<std::pair<std::string, nlohmann::json>> fields;
};

class RunnerEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(RunnerEvents, ReplaysTheWindowsButtonsInOrder) {
    std::vector<std::string> args{"--json", Example("binary-increment.mt")};
    const EventCase& c = GetParam();
    args.insert(args.end(), c.events.begin(), c.events.end());
    const RunResult run = RunTuring(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json machine = MachineJson(run.out);
    for (const auto& [key, value] : c.fields) EXPECT_EQ(machine.at(key), value) << key;
}

// binary-increment.mt: Run at start-up applies "1 1 L 1", which starts a move.
INSTANTIATE_TEST_SUITE_P(
    Events, RunnerEvents,
    ::testing::Values(
        // Nothing but the start-up: the move is requested, not played.
        EventCase{{"tick:0"}, {{"Ticks", 0}, {"CallCount", 1}, {"Moving", true}, {"MovePhase", 0}, {"HeadPos", 0}}},
        EventCase{{"tick:3"}, {{"Ticks", 3}, {"HeadPos", 1}, {"Label4", "1"}, {"Moving", false}}},
        // Pause lets the move end and stops the steps after it; Next resumes them.
        EventCase{{"pause", "tick:8"}, {{"Ticks", 8}, {"CallCount", 1}, {"HeadPos", 1}, {"Running", false}}},
        EventCase{{"pause", "tick:8", "next", "tick"}, {{"CallCount", 2}, {"Moving", true}}},
        // Halt puts the head at 0; the move in progress plays on from there.
        EventCase{{"halt", "tick:3"}, {{"HeadPos", 1}, {"Running", false}, {"Label4", "1"}}},
        // MOVE Rigth from 0 grows the tape by one blank on the left.
        EventCase{{"tick:3", "pause", "right", "tick:3", "right", "tick:3"},
                  {{"HeadPos", 0}, {"TapeCounter", 52}, {"Label6", "52"}, {"Tape", "^^^1011" + std::string(25, '^')}}},
        EventCase{{"tick:3", "pause", "left"}, {{"Moving", true}, {"MovePhase", 0}, {"Ticks", 3}}},
        // Run restarts from state 1 with the counter from 0.
        EventCase{{"tick:20", "run"}, {{"CallCount", 1}, {"CurState", 1}}},
        EventCase{{"load:" + Example("unary-adder.mt")},
                  {{"RuleCount", 5},
                   {"Label12", "3"},
                   {"CurState", 1},
                   {"HeadPos", 0},
                   {"TapeCounter", 52},
                   {"Errors", nlohmann::json::array()}}}));

TEST(RunnerEvents, FailedLoadEventIsReportedAndTheRunGoesOn) {
    const RunResult run = RunTuring({"--json", Example("prg1.mt"), "load:" + Fixture("bad-rule.mt"), "tick:2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("Invalid numeric input.\n" + Fixture("bad-rule.mt") + ":7:7: error: ", 0), 0u) << run.err;
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(machine.at("Errors"), nlohmann::json::array({"Invalid numeric input"}));
    const nlohmann::json& finding = machine.at("Findings").at(0);
    EXPECT_EQ(finding.at("line"), 7);
    EXPECT_EQ(finding.at("column"), 7);
    EXPECT_EQ(finding.at("severity"), "error");
    EXPECT_EQ(finding.at("code"), "not-a-number");
    EXPECT_EQ(finding.at("text").get<std::string>().rfind("Invalid numeric input: rule 2 goes to ", 0), 0u);
    EXPECT_EQ(machine.at("Tape"), "ab");
    EXPECT_EQ(machine.at("Ticks"), 2);
    EXPECT_EQ(machine.at("Running"), true);
}

TEST(RunnerUsage, BadCommandLinesExitWithStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--json"},
        {"--max-ticks"},
        {"--max-ticks", "many", "p.mt"},
        {"--max-ticks", "-5", "p.mt"},
        {"--colour", "p.mt"},
        {"p.mt", "jump"},
        {"p.mt", "tick:"},
        {"p.mt", "tick:3x"},
    };
    for (const auto& args : cases) {
        const RunResult run = RunTuring(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_EQ(run.out, "") << joined;
        EXPECT_EQ(run.err.rfind("turing-run: ", 0), 0u) << joined << run.err;
    }
}

TEST(RunnerUsage, HelpNamesEveryOptionAndEvent) {
    const RunResult run = RunTuring({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* word :
         {"--json", "--max-ticks", "--check", "tick:N", "pause", "next", "halt", "left", "right", "load:FILE", "  5  "})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

// Options stand before the program; the first other word ends them, as
// "--" does, so a word that starts with a dash after it is never an option.
TEST(RunnerUsage, OptionsEndAtTheProgram) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string shown;  // in stdout, or in stderr for a failed run
    };
    const std::string increment = Example("binary-increment.mt");
    const std::vector<Case> cases = {
        {{"--tape", "1011", "--expect-tape", "1100", "p.mt"}, 0, "tape:     1100\n"},
        {{"--tape", "1011", "--expect-tape", "1111", "p.mt"}, 3, "expected tape '1111'"},
        {{"--json", "p.mt", "tick:3", "pause"}, 0, "\"Ticks\": 3\n"},
        {{"--json", "--", "-p.mt", "tick:2"}, 0, "\"Ticks\": 2\n"},
        {{"--json", "p.mt", "--", "tick:2"}, 0, "\"Ticks\": 2\n"},
        {{"p.mt", "--max-ticks=5"}, 2, "'--max-ticks=5' stands after the first program"},
        {{"p.mt", "tick:3", "--json"}, 2, "'--json' stands after the first program"},
        {{"p.mt", "--", "--json"}, 2, "unknown event '--json'"},
        {{"--jsn", "p.mt"}, 2, "unknown option '--jsn'"},
        // A file named like an option is an option only where options stand, and refused there.
        {{"p.mt", "--tape=1"}, 2, "unknown event '--tape=1'"},
        {{"--tape=1", "p.mt"}, 2, "'--tape=1' is the name of a file here as well as an option"},
        // "--tape=" is an empty tape, never the word after it.
        {{"--tape=", "p.mt"}, 0, "steps:    3\n"},
        {{"--tape=", "1011", "p.mt"}, 2, "unknown event 'p.mt'"},
    };
    TempFolder dir;
    dir.write("p.mt", ReadFile(increment));
    dir.write("-p.mt", ReadFile(increment));
    dir.write("--tape=1", ReadFile(increment));
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const RunResult run = RunTuring(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.shown), std::string::npos) << run.out << run.err;
    }
}

// Past 2^31 steps the window's CallCount wraps, and --json shows it so; the
// summary counts every step. A stuck machine counts one step per tick.
TEST(RunnerCounts, StepsBeyondTheWindowsCounterAreCountedInFull) {
    struct Case {
        const char* ticks;
        const char* steps;
        const char* callCount;
    };
    const Case cases[] = {{"tick:3000000000", "3000000001", "-1294967295"},
                          {"tick:10000000000", "10000000001", "1410065409"},
                          {"tick:2147483646", "2147483647", "2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const RunResult summary = RunTuring({Fixture("odd-bytes.mt"), c.ticks});
        EXPECT_NE(summary.out.find(std::string("steps:    ") + c.steps + "\n"), std::string::npos) << summary.out;
        const RunResult json = RunTuring({"--json", Fixture("odd-bytes.mt"), c.ticks});
        EXPECT_EQ(MachineJson(json.out).at("CallCount").dump(), c.callCount);
    }
}

// Memory that runs out during a run ends it with what ran so far.
TEST(RunnerMemory, ARunOutOfMemoryEndsWithItsSummaryAndStatus1) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit allows";
#endif
    TempFolder dir;
    // A long tape, and a machine that moves right for ever: the tape's next
    // growth no longer fits.
    dir.write("grow.mt", "grow\r\n" + std::string(16 << 20, '1') + "\r\n\r\n1\r\n2\r\n1 1 L 1\r\n1 ^ L 1\r\n");
    ChildLimits limits;
    limits.addressSpace = 40000 << 10;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"grow.mt"}, std::vector<std::string>{"--json", "grow.mt"}}) {
        SCOPED_TRACE(args.front());
        const RunResult run = RunInChild(args, dir.path(), limits);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("turing-run: out of memory after ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(" steps, tape of "), std::string::npos) << run.err;
        // The steps of the stretch the fast loop was playing when memory ran
        // out count too: the head walked thousands of cells before it.
        EXPECT_GT(std::stoull(run.err.substr(std::string("turing-run: out of memory after ").size())), 1000u)
            << run.err;
        if (args.size() == 1) {
            const std::string outcome = "outcome:  " + run.err.substr(12);
            EXPECT_NE(run.out.find(outcome), std::string::npos) << run.out;
        } else {
            EXPECT_TRUE(MachineJson(run.out).contains("Ticks")) << run.out;
        }
    }
}

// Suite cases whose tapes outgrow the memory end as soon as the system
// refuses the growth: growing a cell at a time once took minutes here,
// asking the system again for every cell, and the child is stopped after
// 20 s. The machine walks over the long input, so it is no loop yet. One
// worker: two share the limit, and which of them the system refuses first,
// and where, is up to the timing.
TEST(RunnerMemory, SuiteCasesOutOfMemoryEndWhenTheSystemRefuses) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit allows";
#endif
    TempFolder dir;
    dir.write("walk.mt", "walk\r\n1\r\n\r\n1\r\n2\r\n1 1 L 1\r\n1 ^ L 1\r\n");
    const std::string walkCase = std::string(8000000, '1') + "\t*\tticks=100000000000\n";
    dir.write("walk.suite", walkCase + walkCase);
    ChildLimits limits;
    limits.addressSpace = 80000000;
    const RunResult suite =
        RunInChild({"--suite", "walk.suite", "--jobs", "1", "--format", "csv", "walk.mt"}, dir.path(), limits);
    EXPECT_EQ(suite.status, 3) << suite.err;
    EXPECT_NE(suite.out.find("\nwalk.mt,0,2,0,2,memory,memory\n"), std::string::npos) << suite.out.substr(0, 300);
}

}  // namespace
}  // namespace turing::testing
