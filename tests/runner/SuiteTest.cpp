#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/runner/ClassFolder.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Halts after writing 0 on a 1, walks on for ever after a 2, finds no rule for anything else.
constexpr std::string_view kTarget =
    "suite target\r\n1\r\n\r\n3\r\n3\r\n"
    "1 1 0 0\r\n"
    "1 2 L 3\r\n"
    "3 ^ L 3\r\n";
constexpr std::string_view kBadCount = "bad count\r\n1\r\n\r\n1\r\nz\r\n";

// One case for each outcome word but load, in the order of the words.
constexpr std::string_view kOutcomeSuite =
    "# input\texpected\n"
    "1\t0\n"
    "1\t1\n"
    "1\t*\tstate=1\n"
    "1\t0\thead=1\n"
    "x\t*\n"
    "2\t*\tticks=100\n";

// Gives bare names and does not descend into subfolders. The sort is needed because
// directory_iterator promises no order, and two listings are compared for equality.
std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of submissions (one of them broken, and a file that is no program) and a suite.
struct Classroom : ClassFolder {
    explicit Classroom(std::string_view suiteText = kOutcomeSuite)
        : ClassFolder(
              "outcomes.suite", suiteText,
              {{"subs/b-bad.mt", kBadCount}, {"subs/a-target.mt", kTarget}, {"subs/notes.txt", "not a program"}}) {}
};

TEST(Suite, CsvRowPerProgramOfAFolderWithEachOutcomeWord) {
    Classroom room;
    const std::vector<std::string> before = Listing(room.dir.path() + "/subs");
    const RunResult run = room.run({"--format", "csv", "subs"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out,
              "program,passed,total,score,max,case 1: 1,case 2: 1,case 3: 1,case 4: 1,case 5: x,case 6: 2\n"
              "subs/a-target.mt,1,6,1,6,pass,tape,state,head,stuck,limit\n"
              "subs/b-bad.mt,0,6,0,6,load,load,load,load,load,load\n"
              // What the listing left out is a row without numbers, never a score.
              "subs/notes.txt,,,,,skipped,skipped,skipped,skipped,skipped,skipped\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Listing(room.dir.path() + "/subs"), before);  // nothing written next to the submissions
}

TEST(Suite, TextTableThenALinePerFailedCase) {
    Classroom room;
    const RunResult run = room.run({"subs/a-target.mt", "subs/b-bad.mt", "missing.mt"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out,
              "program           passed score 1     2     3     4     5     6\n"
              "subs/a-target.mt  1/6    1/6   pass  tape  state head  stuck limit\n"
              "subs/b-bad.mt     0/6    0/6   load  load  load  load  load  load\n"
              "missing.mt        0/6    0/6   load  load  load  load  load  load\n"
              "\n"
              "0 of 3 programs passed every case.\n"
              "2 of 3 programs did not load; the cases below count the 1 that did.\n"
              "\n"
              "case  passed  commonest failure  input\n"
              "1     1/1     -                  '1'\n"
              "2     0/1     tape (1)           '1'\n"
              "3     0/1     state (1)          '1'\n"
              "4     0/1     head (1)           '1'\n"
              "5     0/1     stuck (1)          'x'\n"
              "6     0/1     limit (1)          '2'\n"
              "\n"
              "score  programs\n"
              "1/6    1  #\n"
              "0/6    2  ##\n"
              "\n"
              "subs/a-target.mt case 2 (line 3): tape: expected a halt, tape '1'; found a halt, tape '[0]', state 0, "
              "head '0', 2 steps\n"
              "  rerun: turing-run --tape 1 --expect-tape 1 --expect-halt subs/a-target.mt\n"
              "subs/a-target.mt case 3 (line 4): state: expected a halt, state 1; found a halt, tape '[0]', state 0, "
              "head '0', 2 steps\n"
              "  rerun: turing-run --tape 1 --expect-state 1 --expect-halt subs/a-target.mt\n"
              "subs/a-target.mt case 4 (line 5): head: expected a halt, tape '0', head '1'; found a halt, tape '[0]', "
              "state 0, head '0', 2 steps\n"
              "  rerun: turing-run --tape 1 --expect-tape 0 --expect-head 1 --expect-halt subs/a-target.mt\n"
              "subs/a-target.mt case 5 (line 6): stuck: expected a halt; found no rule to apply, tape '[x]', state 1, "
              "head 'x', 1 step\n"
              "  rerun: turing-run --tape x --expect-halt subs/a-target.mt\n"
              "subs/a-target.mt case 6 (line 7): limit: expected a halt within 100 ticks; found still running after "
              "100 ticks, tape '2^^^^^^^^^^^^^^^^^^^^^^^^[^]', state 3, head '^', 26 steps\n"
              "  rerun: turing-run --max-ticks 100 --tape 2 --expect-halt subs/a-target.mt\n"
              "subs/b-bad.mt, every case: load: subs/b-bad.mt:5:1: error: Invalid numeric input: the rule count "
              "reads \"z\", a count must be a number\n"
              "missing.mt, every case: load: missing.mt: error: File not found\n");
}

TEST(Suite, StatusZeroOnlyWhenEveryCasePassed) {
    // The last case expects ^^0^^ and still passes on the tape 0, so blanks at both ends of an
    // expected tape do not count. The first case joins two checks on one line, parted by a tab.
    const Classroom room("1\t0\thead=0\tstate=0\n2\t*\tticks=0\n1\t^^0^^\n");
    const RunResult run = room.run({"--format", "csv", "subs/a-target.mt"});
    EXPECT_EQ(run.status, 3);  // ticks=0 leaves no time to halt
    EXPECT_EQ(
        run.out,
        "program,passed,total,score,max,case 1: 1,case 2: 2,case 3: 1\nsubs/a-target.mt,2,3,2,3,pass,limit,pass\n");
    // Drops the ticks=0 case and nothing else, so that case alone accounts for the change of
    // status.
    const Classroom passing("1\t0\thead=0\tstate=0\n1\t^^0^^\n");
    EXPECT_EQ(passing.run({"--format", "csv", "subs/a-target.mt"}).status, 0);
}

TEST(Suite, JsonHoldsEveryCaseWithExpectedAndFound) {
    Classroom room;
    const RunResult run = room.run({"--format", "json", "subs"});
    EXPECT_EQ(run.status, 3) << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["suite"], "outcomes.suite");
    ASSERT_EQ(report["programs"].size(), 2u);

    const json& target = report["programs"][0];
    EXPECT_EQ(target["program"], "subs/a-target.mt");
    EXPECT_EQ(target["passed"], 1);
    EXPECT_EQ(target["total"], 6);
    ASSERT_EQ(target["cases"].size(), 6u);
    std::vector<std::string> outcomes;
    for (const json& c : target["cases"]) outcomes.push_back(c["outcome"]);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"pass", "tape", "state", "head", "stuck", "limit"}));

    const json& head = target["cases"][3];
    EXPECT_EQ(head["line"], 5);
    EXPECT_EQ(head["input"], "1");
    EXPECT_EQ(head["expected"], json::parse(R"({"tape": "0", "head": "1", "maxTicks": 10000000})"));
    EXPECT_EQ(head["found"], json::parse(R"({"tape": "0", "headAt": 0, "tapeCut": false, "state": 0, "head": "0"})"));
    EXPECT_EQ(head["steps"], 2);
    EXPECT_EQ(head["ticks"], 1);

    const json& limit = target["cases"][5];
    EXPECT_EQ(limit["expected"], json::parse(R"({"maxTicks": 100})"));  // "*" checks no tape
    EXPECT_EQ(limit["found"]["state"], 3);
    EXPECT_EQ(limit["steps"], 26);
    EXPECT_EQ(limit["ticks"], 100);

    const json& bad = report["programs"][1]["cases"][0];
    EXPECT_EQ(bad["outcome"], "load");
    EXPECT_EQ(bad["found"], json::parse(R"({"error": "Invalid numeric input", "location":
        "subs/b-bad.mt:5:1: error: Invalid numeric input: the rule count reads \"z\", a count must be a number",
        "finding": {"line": 5, "column": 1, "severity": "error", "code": "not-a-number", "text":
        "Invalid numeric input: the rule count reads \"z\", a count must be a number"}})"));
}

TEST(Suite, JsonShowsTapeBytesAsTheTextTheyStandFor) {
    // Typed in UTF-8, the suite's letters are code page 1251 bytes on the tape; written back as the same letters.
    const Classroom typed("й\"\tй\\\n");
    const json report = json::parse(typed.run({"--format", "json", "subs/a-target.mt"}).out);
    const json& c = report["programs"][0]["cases"][0];
    EXPECT_EQ(c["input"], "й\"");
    EXPECT_EQ(c["expected"]["tape"], "й\\");
    EXPECT_EQ(c["found"]["tape"], "й\"");
    EXPECT_EQ(c["found"]["head"], "й");
    EXPECT_EQ(report["classSummary"][0]["input"], "й\"");
    // A control byte and the one code the code page leaves unassigned each stand for themselves.
    const Classroom bytes("# encoding: bytes\n\x01\x98\t*\n");
    EXPECT_EQ(json::parse(bytes.run({"--format", "json", "subs/a-target.mt"}).out)["programs"][0]["cases"][0]["input"],
              "\u0001\u0098");
}

// Writes 1 and moves on for ever, to the right (L) or the left (R) of its tape.
std::string Runaway(char move) {
    // State 1 turns a blank into 1 without moving, then moves off the 1, so a blank cell takes two
    // steps and a cell that already holds 1 takes one.
    return std::string("runaway\r\n1\r\n\r\n1\r\n2\r\n1 ^ 1 1\r\n1 1 ") + move + " 1\r\n";
}

// Walks over its tape, writing nothing, to the right (L) or the left (R).
std::string Walker(char move) {
    return std::string("walker\r\n1\r\n\r\n1\r\n2\r\n1 ^ ") + move + " 1\r\n1 1 " + move + " 1\r\n";
}

TEST(Suite, FoundTapeIsCutToSixtyCellsAroundTheHead) {
    struct Cut {
        std::string program;
        std::string input;
        int ticks;
        std::string tape;
        int headAt;
        bool cut;
    };
    // Five ticks a cell: write, move (three ticks), step onto the next.
    const std::vector<Cut> cuts = {
        // 200 ones written and the head moved on to a blank: the 30 cells left of the head.
        {Runaway('L'), "", 999, std::string(30, '1') + "^", 30, true},
        // The same leftwards: the head cell and 29 cells to its right.
        {Runaway('R'), "", 999, std::string("^").append(29, '1'), 0, true},
        // A short tape is shown whole.
        {Runaway('L'), "1111", 21, "111111", 5, false},
        // Far from what was written, only blanks beside the head: the head cell alone, as from an empty tape.
        {Walker('L'), "1", 999, "^", 0, true},
        {Walker('R'), "11", 999, "^", 0, true},
        {Walker('L'), "", 999, "^", 0, false},
        // Near it, the blanks between show how far the head went.
        {Walker('L'), "1", 21, "1^^^^^", 5, false},
    };
    for (const Cut& c : cuts) {
        Classroom room(c.input + "\t*\tticks=" + std::to_string(c.ticks) + "\n");
        room.dir.write("subs/runaway.mt", c.program);
        const RunResult run = room.run({"--format", "json", "subs/runaway.mt"});
        const json found = json::parse(run.out)["programs"][0]["cases"][0]["found"];
        SCOPED_TRACE(c.input + " " + found.dump());
        EXPECT_EQ(found["tape"], c.tape);
        EXPECT_EQ(found["headAt"], c.headAt);
        EXPECT_EQ(found["tapeCut"], c.cut);
    }
}

TEST(Suite, ParallelOutputEqualsSerialOutput) {
    // Slow cases first and programs of unequal speed, so that workers finish out of order.
    Classroom room(
        "2\t*\tticks=20000\n"
        "1\t0\tticks=2000\n"
        "\t*\tticks=5000\n"
        "x\t*\n"
        "1\t0\tticks=1\n"
        "11\t*\tticks=3000\n");
    for (int i = 0; i < 6; ++i) {
        room.dir.write("subs/c" + std::to_string(i) + "-target.mt", kTarget);
        room.dir.write("subs/d" + std::to_string(i) + "-runaway.mt", Runaway(i % 2 ? 'L' : 'R'));
    }
    for (const std::string format : {"text", "json"}) {
        // b-bad.mt comes in twice, once through the folder and once by name, so repeated programs
        // must keep their places as well.
        const RunResult serial = room.run({"--format", format, "--jobs", "1", "subs", "missing.mt", "subs/b-bad.mt"});
        const RunResult parallel = room.run({"--format", format, "--jobs", "7", "subs", "missing.mt", "subs/b-bad.mt"});
        const RunResult cores = room.run({"--format", format, "subs", "missing.mt", "subs/b-bad.mt"});
        EXPECT_EQ(serial.status, 3);
        // Guards the comparisons below: equal outputs would prove nothing if the serial run had
        // reported no programs.
        EXPECT_NE(serial.out.find("d5-runaway.mt"), std::string::npos);
        EXPECT_EQ(parallel.out, serial.out) << format;
        EXPECT_EQ(cores.out, serial.out) << format;
        EXPECT_EQ(parallel.status, serial.status);
    }
}

TEST(Suite, TemporaryFilesAreRemoved) {
    Classroom room;
    // Made, like room, before TMPDIR changes; a folder created afterwards could land inside temp
    // and spoil the listing.
    const TempFolder temp;
    const char* old = std::getenv("TMPDIR");
    // The text is copied first because setenv may invalidate the pointer that getenv returned.
    // Later old is tested for null alone, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", temp.path().c_str(), 1);
    const RunResult run = room.run({"--jobs", "3", "subs", "subs"});
    if (old) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(Listing(temp.path()).empty());
}

TEST(Suite, LfFileIsLocatedInTheFileItselfByEveryCommand) {
    Classroom room;
    room.dir.write("lf.mt", "lf\n1\n\n1\n1\n1 1 0 0\n");
    const RunResult check = RunTuring({"--check", "lf.mt"}, room.dir.path());
    EXPECT_EQ(check.status, 1);
    ASSERT_TRUE(check.out.starts_with("lf.mt:1:3: error: Lines end in LF")) << check.out;
    const RunResult suite = room.run({"lf.mt"});
    EXPECT_NE(suite.out.find("lf.mt, every case: load: " + check.out), std::string::npos) << suite.out;
    const RunResult tape = RunTuring({"--tape", "1", "lf.mt"}, room.dir.path());
    EXPECT_EQ(tape.status, 1);
    EXPECT_NE(tape.err.find(check.out), std::string::npos) << tape.err;
}

TEST(Suite, CheckTakesFoldersAsTheSuiteDoes) {
    Classroom room;
    const RunResult folder = RunTuring({"--check", "subs"}, room.dir.path());
    const RunResult files = RunTuring({"--check", "subs/a-target.mt", "subs/b-bad.mt"}, room.dir.path());
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.out.find("subs/b-bad.mt:5:1: error: Invalid numeric input"), std::string::npos) << folder.out;
    EXPECT_EQ(folder.out, files.out);
    room.dir.write("odd\nname.mt", kBadCount);  // one line per finding, whatever the name
    // Given as ., the folder's own program files are checked one by one, while its subfolder subs
    // counts as one submission and may hold one program. Named directly, as above, subs is a
    // folder of programs.
    EXPECT_EQ(RunTuring({"--check", "."}, room.dir.path()).out,
              "./odd\\x0Aname.mt:5:1: error: Invalid numeric input: the rule count reads \"z\", a count must be a "
              "number\n"
              "./subs: error: Submission folder holds 2 program files (a-target.mt, b-bad.mt): a submission is one "
              "program; leave only the one to grade\n");
    // Created after the check of . so that this run does not meet it.
    fs::create_directory(room.dir.path() + "/empty");
    const RunResult empty = RunTuring({"--check", "empty"}, room.dir.path());
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "turing-run: the folder 'empty' holds no *.mt or *.mt.txt file and no submission folder\n");
}

// message is a fragment to look for in stderr. An empty one matches anything in a plain search, so
// ExpectHead treats it separately as no output at all.
struct Usage {
    std::vector<std::string> args;
    std::string message;
};

TEST(Suite, BadCommandLineOrSuiteIsStatusTwoBeforeAnythingRuns) {
    Classroom room;
    room.dir.write("bad-line.suite", "# cases\n1\t0\n1\t0\tstate=x\n");
    room.dir.write("comments.suite", "# only\n\n");
    fs::create_directory(room.dir.path() + "/empty");
    const std::vector<Usage> usages = {
        {{"--suite", "bad-line.suite", "subs"}, "turing-run: bad-line.suite:3: state= needs a whole number, not 'x'"},
        {{"--suite", "comments.suite", "subs"}, "turing-run: comments.suite: the suite holds no case"},
        {{"--suite", "missing.suite", "subs"}, "turing-run: missing.suite: cannot read the suite"},
        {{"--suite", "subs", "subs"}, "cannot read the suite"},
        {{"--suite", "outcomes.suite", "empty"}, "the folder 'empty' holds no *.mt or *.mt.txt file"},
        {{"--suite", "outcomes.suite"}, "--suite needs at least one program"},
        {{"--suite", "outcomes.suite", "--format", "xml", "subs"},
         "--format is text, csv, json, junit, gradescope or gradebook, not 'xml'"},
        {{"--suite", "outcomes.suite", "--jobs", "0", "subs"}, "--jobs needs at least 1"},
        {{"--suite", "outcomes.suite", "--tape", "1", "subs"}, "--suite takes only"},
        {{"--suite", "outcomes.suite", "--expect-state", "0", "subs"}, "--suite takes only"},
        {{"--suite", "outcomes.suite", "--diagram", "d.dot", "subs"}, "--suite takes only"},
        {{"--check", "--diagram", "d.dot", "subs/a-target.mt"}, "--check takes only program files"},
        {{"--format", "csv", "subs/a-target.mt"}, "--format, --jobs, --report-dir and --reference go with --suite"},
        {{"--reference", "subs/a-target.mt", "subs/a-target.mt"}, "--reference go with --suite"},
        {{"--suite", "outcomes.suite", "--reference", "missing.mt", "subs"},
         "turing-run: --reference missing.mt does not load as a program"},
    };
    for (const Usage& u : usages) {
        const RunResult run = RunTuring(u.args, room.dir.path());
        SCOPED_TRACE(u.args[1]);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(u.message), std::string::npos) << run.err;
    }
}

// A student's file named like an option, as a glob or a folder gives it,
// is graded: it makes no folder and takes no row's place.
TEST(Suite, AFileNamedLikeAnOptionIsAProgram) {
    Classroom room;
    room.dir.write("subs/--report-dir=r.mt", kTarget);
    const std::string csv =
        "program,passed,total,score,max,case 1: 1,case 2: 1,case 3: 1,case 4: 1,case 5: x,case 6: 2\n";
    const std::string target = "1,6,1,6,pass,tape,state,head,stuck,limit\n";
    const RunResult globbed = room.run({"--format", "csv", "subs/a-target.mt", "subs/--report-dir=r.mt"});
    EXPECT_EQ(globbed.status, 3) << globbed.err;
    EXPECT_EQ(globbed.out, csv + "subs/a-target.mt," + target + "subs/--report-dir=r.mt," + target);
    const RunResult inFolder = room.run({"--format", "csv", "subs"});
    EXPECT_NE(inFolder.out.find("\nsubs/--report-dir=r.mt," + target), std::string::npos) << inFolder.out;
    // First in the glob, it would be an option: nothing runs.
    const RunResult first = room.run({"--format", "csv", "--report-dir=r.mt", "a-target.mt"}, "subs");
    EXPECT_EQ(first.status, 2);
    EXPECT_EQ(first.out, "");
    EXPECT_NE(first.err.find("'--report-dir=r.mt' is the name of a file here as well as an option"), std::string::npos)
        << first.err;
    // An option typed after the programs is refused, not graded as a missing file.
    const RunResult late = room.run({"subs/a-target.mt", "--format", "csv"});
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("'--format' stands after the first program"), std::string::npos) << late.err;
    EXPECT_FALSE(fs::exists(room.path("subs/r.mt")));
    EXPECT_FALSE(fs::exists(room.path("r.mt")));
}

TEST(ExpectHead, HeadCellAtTheHalt) {
    const std::string increment = Example("binary-increment.mt");
    const std::vector<Usage> cases = {
        {{"--tape", "1011", "--expect-head", "1", increment}, ""},
        {{"--tape", "0", "--expect-head", "^", increment}, "expected head '^', found '1'"},
        {{"--expect-head", "ab", increment}, "--expect-head needs one symbol, not 'ab'"},
    };
    // Matched to cases by index: passed, wrong head symbol, refused argument. A new case needs its
    // status at the same place.
    const std::vector<int> statuses = {0, 3, 2};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RunResult run = RunTuring(cases[i].args);
        EXPECT_EQ(run.status, statuses[i]) << run.err;
        if (cases[i].message.empty()) EXPECT_EQ(run.err, "");
        else EXPECT_NE(run.err.find(cases[i].message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace turing::testing
