#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "suite/SuiteFile.h"
#include "tests/runner/ClassFolder.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Halts after writing 0 on a 1, walks on for ever after a 2, finds no rule for anything else.
const std::string kTarget = ReadFile(Fixture("halt-walk-stuck.mt"));
// Does not load: its rule count is no number, so each case of a suite fails with "load" before
// anything runs.
const std::string kBadCount = ReadFile(Fixture("bad-count.mt"));

// Cases 1, 2 and 4 end alike (still walking at 100 ticks), 3 is stuck, 5 passes.
constexpr std::string_view kWeighted =
    "2\t*\tticks=100\tpoints=2\n"
    "2\t0\tticks=100\n"
    "x\t*\tpoints=3\n"
    "2\t*\tticks=100\tpoints=2\n"
    "1\t0\tpoints=5\n";

struct Room : ClassFolder {
    explicit Room(std::string_view suite = kWeighted)
        : ClassFolder("s.suite", suite, {{"subs/target.mt", kTarget}, {"subs/bad.mt", kBadCount}}) {}
};

// A case without points weighs 1, and 0 is a legal weight. A negative number, a word, or the field
// given twice makes the whole suite an error rather than falling back to the default.
TEST(SuiteCheckFields, PointsWeighACase) {
    const std::vector<suite::SuiteCase> cases = suite::ParseSuite("1\t0\tpoints=4\n1\t0\n1\t0\tpoints=0\n");
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].weight(), 4u);
    EXPECT_EQ(cases[1].weight(), 1u);
    EXPECT_EQ(cases[2].weight(), 0u);
    for (const char* bad : {"1\t0\tpoints=-1\n", "1\t0\tpoints=x\n", "1\t0\tpoints=1\tpoints=2\n"})
        EXPECT_THROW(suite::ParseSuite(bad), suite::SuiteError) << bad;
}

// Walks right over its ones and halts on the blank after them.
constexpr std::string_view kToTheEnd = "to the end\r\n1\r\n\r\n1\r\n2\r\n1 1 L 1\r\n1 ^ H 0\r\n";
// Halts at once where it starts.
constexpr std::string_view kStays = "stays\r\n1\r\n\r\n1\r\n3\r\n1 1 H 0\r\n1 0 H 0\r\n1 ^ H 0\r\n";

TEST(SuiteCheckFields, AtChecksWhereTheHeadStandsAmongTheWrittenCells) {
    struct Place {
        std::string_view program;
        std::string input;
        std::string at;
        std::string word;
        std::string found;  // how the output words the head's place
    };
    const std::vector<Place> places = {
        {kToTheEnd, "111", "3", "pass", "head '^' at 3 (written cells 0-2)"},
        {kToTheEnd, "111", "last", "at", "head '^' at 3 (written cells 0-2)"},
        {kToTheEnd, "111", "first", "at", "head '^' at 3 (written cells 0-2)"},
        {kToTheEnd, "", "first", "at", "head '^' on a blank tape"},
        {kStays, "10", "first", "pass", "head '1' at 0 (written cells 0-1)"},
        {kStays, "10", "0", "pass", "head '1' at 0 (written cells 0-1)"},
        {kStays, "10", "last", "at", "head '1' at 0 (written cells 0-1)"},
        {kStays, "10", "-1", "at", "head '1' at 0 (written cells 0-1)"},
        {kStays, "1", "last", "pass", "head '1' at 0 (written cell 0)"},
        {kStays, "^^1", "-2", "pass", "head '^' at -2 (written cell 0)"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.input + " at=" + p.at);
        const ClassFolder room("s.suite", p.input + "\t*\tat=" + p.at + "\n", {{"p.mt", p.program}});
        const json test = json::parse(room.run({"--format", "gradescope", "p.mt"}).out)["tests"][0];
        EXPECT_EQ(test["status"], p.word == "pass" ? "passed" : "failed");
        const std::string output = test["output"];
        EXPECT_EQ(output.rfind(p.word + ":", 0), 0u) << output;
        EXPECT_NE(output.find(p.found), std::string::npos) << output;
        if (p.word == "pass") continue;
        EXPECT_NE(output.find("head at " + p.at + ";"), std::string::npos) << output;
        // The rerun line checks the place too, and fails as the case did.
        EXPECT_NE(output.find(" --expect-at=" + p.at + " "), std::string::npos) << output;
        EXPECT_EQ(RunTuring({"--tape", p.input, "--expect-at=" + p.at, "p.mt"}, room.dir.path()).status, 3);
    }

    const ClassFolder room("s.suite", "111\t111\tat=last\n111\t*\tat=3\n", {{"p.mt", kToTheEnd}});
    EXPECT_EQ(Lines(room.run({"--format", "csv", "p.mt"}).out).back(), "p.mt,1,2,1,2,at,pass");
    const json cases = json::parse(room.run({"--format", "json", "p.mt"}).out)["programs"][0]["cases"];
    EXPECT_EQ(cases[0]["expected"]["at"], "last");
    EXPECT_EQ(cases[1]["expected"]["at"], 3);
    EXPECT_EQ(cases[0]["found"]["at"], json::parse(R"({"head": 3, "lastWritten": 2})"));
}

// The maximum of 7 is 3 + 1 + 2 + 1, the second and fourth cases weighing 1 by default. The third
// input holds a comma and quotes, so its heading is quoted with the inner quotes doubled, and the
// empty input is shown as (empty) to keep its column readable. A program that does not load still
// gets a full row, with load in each case and a score of 0.
TEST(SuiteCsv, ScoreAndCasesHeadedByTheirInput) {
    const Room quoted("1\t0\tpoints=3\n2\t*\tticks=10\na,\"b\"\t*\tpoints=2\n\t*\n");
    const RunResult run = quoted.run({"--format", "csv", "subs"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out,
              "program,passed,total,score,max,case 1: 1,case 2: 2,\"case 3: a,\"\"b\"\"\",case 4: (empty)\n"
              "subs/bad.mt,0,4,0,7,load,load,load,load\n"
              "subs/target.mt,1,4,3,7,pass,limit,stuck,stuck\n");
}

TEST(SuiteText, FoldsFailuresThatEndedAlikeAndSummarisesTheClass) {
    Room room;
    room.dir.write("subs/copy.mt", kTarget);
    const RunResult run = room.run({"subs"});
    EXPECT_EQ(run.status, 3) << run.err;
    const std::string limit =
        "found still running after 100 ticks, tape '2^^^^^^^^^^^^^^^^^^^^^^^^[^]', state 3, "
        "head '^', 26 steps";
    EXPECT_EQ(
        run.out,
        "program         passed score 1     2     3     4     5\n"
        "subs/bad.mt     0/5    0/13  load  load  load  load  load\n"
        "subs/copy.mt    1/5    5/13  limit limit stuck limit pass\n"
        "subs/target.mt  1/5    5/13  limit limit stuck limit pass\n"
        "\n"
        "0 of 3 programs passed every case.\n"
        "1 of 3 programs did not load; the cases below count the 2 that did.\n"
        "\n"
        "case  passed  commonest failure  input\n"
        "1     0/2     limit (2)          '2'\n"
        "2     0/2     limit (2)          '2'\n"
        "3     0/2     stuck (2)          'x'\n"
        "4     0/2     limit (2)          '2'\n"
        "5     2/2     -                  '1'\n"
        "\n"
        "score  programs\n"
        "5/13   2  ##\n"
        "0/13   1  #\n"
        "\n"
        "subs/bad.mt, every case: load: subs/bad.mt:5:1: error: Invalid numeric input: the rule count reads "
        "\"z\", a count must be a number\n"
        "subs/copy.mt cases 1-2, 4 (lines 1-2, 4): limit: expected a halt within 100 ticks and each case's "
        "checks; " +
            limit +
            "\n"
            "  rerun case 1: turing-run --max-ticks 100 --tape 2 --expect-halt subs/copy.mt\n"
            "subs/copy.mt case 3 (line 3): stuck: expected a halt; found no rule to apply, tape '[x]', state 1, "
            "head 'x', 1 step\n"
            "  rerun: turing-run --tape x --expect-halt subs/copy.mt\n"
            "subs/target.mt cases 1-2, 4 (lines 1-2, 4): limit: expected a halt within 100 ticks and each case's "
            "checks; " +
            limit +
            "\n"
            "  rerun case 1: turing-run --max-ticks 100 --tape 2 --expect-halt subs/target.mt\n"
            "subs/target.mt case 3 (line 3): stuck: expected a halt; found no rule to apply, tape '[x]', state 1, "
            "head 'x', 1 step\n"
            "  rerun: turing-run --tape x --expect-halt subs/target.mt\n");

    // Cases that ask the same keep what they ask in the folded line.
    const Room same("2\t*\tticks=100\n\t*\n2\t*\tticks=100\n");
    const RunResult folded = same.run({"subs/target.mt"});
    EXPECT_NE(folded.out.find("subs/target.mt cases 1, 3 (lines 1, 3): limit: expected a halt within 100 ticks; " +
                              limit + "\n"),
              std::string::npos)
        << folded.out;
}

// Programs are ordered by name, so index 0 is bad.mt and index 1 is target.mt. The points of a
// case are its weight, not what was earned: case 3 is stuck and still shows 3.
TEST(SuiteJson, ScoresPointsAndTheClassSummary) {
    const Room room;
    const RunResult run = room.run({"--format", "json", "subs"});
    const json report = json::parse(run.out);
    const json& target = report["programs"][1];
    EXPECT_EQ(target["program"], "subs/target.mt");
    EXPECT_EQ(target["score"], 5);
    EXPECT_EQ(target["max"], 13);
    EXPECT_EQ(target["cases"][2]["points"], 3);
    ASSERT_EQ(report["classSummary"].size(), 5u);
    // Unlike the text table, the count of programs includes the one that did not load, which
    // appears under failed as load. The two failures tie at 1 each, yet limit is the commonest,
    // since load is not considered for that field.
    EXPECT_EQ(report["classSummary"][0], json::parse(R"({"case": 1, "line": 1, "input": "2", "programs": 2,
        "passed": 0, "failed": {"limit": 1, "load": 1}, "commonestFailure": "limit"})"));
    EXPECT_EQ(report["notLoaded"], 1);
    // One entry for each score that occurs, the highest first.
    EXPECT_EQ(report["scores"], json::parse(R"([{"score": 5, "programs": 1}, {"score": 0, "programs": 1}])"));
    // Among the programs that loaded: bad.mt's load failure says nothing about one case.
    EXPECT_EQ(report["classSummary"][4]["commonestFailure"], nullptr);

    // With no failure at all, failed is an empty object and commonestFailure is null, so a reader
    // finds both keys in either case.
    const Room passing("1\t0\n");
    EXPECT_EQ(json::parse(passing.run({"--format", "json", "subs/target.mt"}).out)["classSummary"][0],
              json::parse(R"({"case": 1, "line": 1, "input": "1", "programs": 1, "passed": 1, "failed": {},
                  "commonestFailure": null})"));
}

// File names with a letter beyond ASCII, a line feed, a byte that is no UTF-8, and CSV's quote and comma.
TEST(SuiteNames, ShownAsTheyAreOrEscapedButNeverBreakARow) {
    Room room("1\t0\nx\t*\n");
    fs::create_directory(room.dir.path() + "/n");
    for (const std::string name : {"\xD0\x98.mt", "a\nb.mt", "c\xFF.mt", "d,\"e\".mt"})
        room.dir.write("n/" + name, kTarget);

    const RunResult text = room.run({"n"});
    const std::vector<std::string> rows = Lines(text.out);
    ASSERT_EQ(rows.size(), 23u) << text.out;
    EXPECT_EQ(rows[1], "n/a\\x0Ab.mt  1/2    1/2   pass  stuck");
    EXPECT_EQ(rows[2], "n/c\\xFF.mt   1/2    1/2   pass  stuck");
    EXPECT_EQ(rows[3], "n/d,\"e\".mt   1/2    1/2   pass  stuck");
    EXPECT_EQ(rows[4], "n/\xD0\x98.mt       1/2    1/2   pass  stuck");  // padded by characters, not bytes
    EXPECT_EQ(rows[15].rfind("n/a\\x0Ab.mt case 2 (line 2): stuck: expected a halt;", 0), 0u) << rows[15];
    // The command that reruns a case quotes the name for a shell.
    EXPECT_EQ(rows[16], "  rerun: turing-run --tape x --expect-halt \"$(printf 'n/a\\012b.mt')\"");
    EXPECT_EQ(rows[18], "  rerun: turing-run --tape x --expect-halt \"$(printf 'n/c\\377.mt')\"");
    EXPECT_EQ(rows[20], "  rerun: turing-run --tape x --expect-halt 'n/d,\"e\".mt'");
    EXPECT_EQ(rows[22], "  rerun: turing-run --tape x --expect-halt n/\xD0\x98.mt");

    const json report = json::parse(room.run({"--format", "json", "n"}).out);
    std::vector<std::string> shown;
    for (const json& p : report["programs"]) shown.push_back(p["program"]);
    EXPECT_EQ(shown, (std::vector<std::string>{"n/a\\x0Ab.mt", "n/c\\xFF.mt", "n/d,\"e\".mt", "n/\xD0\x98.mt"}));

    EXPECT_EQ(room.run({"--format", "csv", "n"}).out,
              "program,passed,total,score,max,case 1: 1,case 2: x\n"
              "n/a\\x0Ab.mt,1,2,1,2,pass,stuck\n"
              "n/c\\xFF.mt,1,2,1,2,pass,stuck\n"
              "\"n/d,\"\"e\"\".mt\",1,2,1,2,pass,stuck\n"
              "n/\xD0\x98.mt,1,2,1,2,pass,stuck\n");
}

// A name holding a backslash and a name holding the byte it spells never
// come out alike, in any format: the backslash is escaped too. A character
// XML forbids is escaped as well.
TEST(SuiteNames, NamesThatWouldLookAlikeStayApartInEveryFormat) {
    Room room("1\t0\n");
    fs::create_directory(room.dir.path() + "/n");
    room.dir.write("n/x\\xE0.mt", kTarget);         // a backslash, then "xE0"
    room.dir.write("n/x\xE0.mt", kTarget);          // the byte E0
    room.dir.write("n/y\xEF\xBF\xBE.mt", kTarget);  // U+FFFE
    // The backslash becomes \x5C, so the first name reads x\x5CxE0 and the second x\xE0. Neither
    // is contained in the other, so finding both by a plain search proves that both are there.
    const std::vector<std::string> shown = {"n/x\\x5CxE0.mt", "n/x\\xE0.mt", "n/y\\xEF\\xBF\\xBE.mt"};
    for (const char* format : {"text", "csv", "junit"}) {
        SCOPED_TRACE(format);
        const std::string out = room.run({"--format", format, "n"}).out;
        for (const std::string& name : shown) EXPECT_NE(out.find(name), std::string::npos) << name << " in\n" << out;
    }
    for (const char* format : {"json", "gradescope"}) {
        SCOPED_TRACE(format);
        const json report = json::parse(room.run({"--format", format, "n"}).out);
        std::vector<std::string> names;
        for (const json& p : report["programs"]) names.push_back(p["program"]);
        // Sorted because only the set of names matters here; shown is already in sorted order, '5'
        // coming before 'E'.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, shown);
    }
}

TEST(SuiteGradescope, OneProgramIsAnAutogradersResultsFile) {
    const Room room;
    const RunResult run = room.run({"--format", "gradescope", "subs/target.mt"});
    EXPECT_EQ(run.status, 3) << run.err;
    const json results = json::parse(run.out);
    EXPECT_EQ(results["score"], 5);
    EXPECT_EQ(results["output"], "subs/target.mt: 1 of 5 cases passed, 5 of 13 points");
    ASSERT_EQ(results["tests"].size(), 5u);
    int maxScore = 0;
    for (const json& test : results["tests"]) {
        for (const char* key : {"name", "score", "max_score", "status", "output"})
            EXPECT_TRUE(test.contains(key)) << key << " in " << test.dump();
        maxScore += test["max_score"].get<int>();
    }
    EXPECT_EQ(maxScore, 13);
    EXPECT_EQ(results["tests"][2], json::parse(R"({"name": "case 3: x", "score": 0, "max_score": 3,
        "status": "failed", "output": "stuck: expected a halt; found no rule to apply, tape '[x]', state 1, head 'x', 1 step\nrerun: turing-run --tape x --expect-halt subs/target.mt"})"));
    EXPECT_EQ(results["tests"][4]["score"], 5);
    EXPECT_EQ(results["tests"][4]["status"], "passed");

    const json several = json::parse(room.run({"--format", "gradescope", "subs"}).out);
    ASSERT_EQ(several["programs"].size(), 2u);
    EXPECT_EQ(several["programs"][1]["program"], "subs/target.mt");
    EXPECT_EQ(several["programs"][1]["results"], results);
    EXPECT_EQ(several["programs"][0]["results"]["score"], 0);
}

TEST(SuiteGradescope, VisibilityPerCaseAndAFailedLoadAsOneTest) {
    const Room room(
        "1\t0\tvisibility=hidden\n2\t*\tticks=100\tpoints=2\tvisibility=after_due_date\n"
        "x\t*\tvisibility=after_published\n1\t0\tvisibility=visible\n1\t0\n");
    const json results = json::parse(room.run({"--format", "gradescope", "subs/target.mt"}).out);
    std::vector<json> visibility;
    for (const json& test : results["tests"]) visibility.push_back(test.value("visibility", json()));
    EXPECT_EQ(visibility, (std::vector<json>{"hidden", "after_due_date", "after_published", "visible", nullptr}));

    // Every case fails alike when the program does not load: one test says why, worth all the points.
    const json unloaded = json::parse(room.run({"--format", "gradescope", "subs/bad.mt"}).out);
    EXPECT_EQ(unloaded["score"], 0);
    ASSERT_EQ(unloaded["tests"].size(), 1u) << unloaded.dump();
    const json& load = unloaded["tests"][0];
    EXPECT_EQ(load["max_score"], 6);
    EXPECT_EQ(load["status"], "failed");
    EXPECT_EQ(load["output"].get<std::string>().rfind("load: subs/bad.mt:5:1: error: Invalid numeric input", 0), 0u)
        << load.dump();

    for (const auto& [bad, message] : std::vector<std::pair<const char*, const char*>>{
             {"1\t0\tvisibility=secret\n",
              "visibility= takes visible, hidden, after_due_date, after_published, not 'secret'"},
             {"1\t0\tvisibility=hidden\tvisibility=visible\n", "visibility= given twice"}}) {
        try {
            suite::ParseSuite(bad);
            ADD_FAILURE() << bad;
        } catch (const suite::SuiteError& error) {
            EXPECT_EQ(error.what(), std::string(message));
        }
    }
}

// An entry the listing left out is told by each format as fits it, and never
// graded, counted or scored.
TEST(SuiteSkipped, EveryFormatTellsWhatWasLeftOut) {
    Room room("1\t0\n");
    room.dir.write("subs/._target.mt", "\x00\x05\x16\x07");
    const std::string why = "a Mac archive's copy of a file's attributes";

    const RunResult junit = room.run({"--format", "junit", "subs"});
    EXPECT_EQ(junit.err, "");
    EXPECT_NE(junit.out.find("  <testsuite name=\"subs/._target.mt\" tests=\"1\" failures=\"0\" errors=\"0\" "
                             "skipped=\"1\">\n    <testcase name=\"not graded\" classname=\"subs/._target.mt\">\n"
                             "      <skipped message=\"" +
                             why + "\"/>\n    </testcase>\n  </testsuite>\n</testsuites>\n"),
              std::string::npos)
        << junit.out;

    const RunResult one = room.run({"--format", "gradescope", "subs/target.mt", "subs/._target.mt"});
    EXPECT_EQ(one.err, "");
    const json results = json::parse(one.out);
    EXPECT_EQ(results["output"], "subs/target.mt: 1 of 1 cases passed, 1 of 1 points\nskipped subs/._target.mt (" +
                                     why + "), not counted");
    EXPECT_EQ(results["score"], 1);

    const json several = json::parse(room.run({"--format", "gradescope", "subs"}).out);
    EXPECT_EQ(several["programs"].size(), 2u);
    EXPECT_EQ(several["skipped"], json::parse(R"([{"path": "subs/._target.mt", "why": ")" + why + R"("}])"));

    // The gradebook holds students only: the entry is told on stderr.
    const RunResult gradebook = room.run({"--format", "gradebook", "subs"});
    EXPECT_EQ(Lines(gradebook.out).size(), 3u) << gradebook.out;
    EXPECT_EQ(gradebook.err, "turing-run: skipped subs/._target.mt (" + why + ")\n");
}

TEST(SuiteJunit, ATestsuitePerProgramAndAFailurePerFailedCase) {
    const Room room;
    const RunResult run = room.run({"--format", "junit", "subs/target.mt"});
    EXPECT_EQ(run.status, 3) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 22u) << run.out;
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(lines[2], "  <testsuite name=\"subs/target.mt\" tests=\"5\" failures=\"4\" errors=\"0\" skipped=\"0\">");
    EXPECT_EQ(lines[11], "    <testcase name=\"case 3: x\" classname=\"subs/target.mt\">");
    EXPECT_EQ(lines[12],
              "      <failure type=\"stuck\" message=\"stuck: expected a halt; found no rule to apply, tape '[x]', "
              "state 1, head 'x', 1 step\">line 3 of the suite: stuck: expected a halt; found no rule to apply, "
              "tape '[x]', state 1, head 'x', 1 step");
    EXPECT_EQ(lines[13], "rerun: turing-run --tape x --expect-halt subs/target.mt</failure>");
    EXPECT_EQ(lines[19], "    <testcase name=\"case 5: 1\" classname=\"subs/target.mt\"/>");
}

// The sample of a student's report in docs/grading.md is what Boris gets.
TEST(SuiteReportDir, TheSampleInTheDocsIsAStudentsReport) {
    const std::vector<std::string> docs = Lines(ReadFile(std::string(DOCS_DIR) + "/grading.md"));
    const auto start = std::find(docs.begin(), docs.end(), "its own reports. `DIR/boris.mt.txt`:");
    ASSERT_NE(start, docs.end());
    std::string sample;
    for (auto line = start + 2; line != docs.end() && (line->empty() || line->starts_with("    ")); ++line)
        sample += (line->empty() ? "" : line->substr(4)) + "\n";
    const TempFolder back;
    RunTuring({"--suite", "add1.suite", "--report-dir", back.path(), "submissions"},
              std::string(DOCS_DIR) + "/grading");
    EXPECT_EQ(ReadFile(back.path() + "/boris.mt.txt") + "\n", sample);
}

TEST(SuiteReportDir, AFilePerProgramToHandBack) {
    Room room;
    fs::create_directory(room.dir.path() + "/other");
    room.dir.write("other/target.mt", kBadCount);
    const RunResult run = room.run({"--report-dir", "back", "--format", "csv", "subs", "other/target.mt"});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 4u);  // the report on stdout as without the folder

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(room.dir.path() + "/back"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"bad.mt.txt", "target.mt-2.txt", "target.mt.txt"}));

    // The student's own file name, each case by its input (the student never
    // sees the suite), failures that ended alike and asked the same folded.
    EXPECT_EQ(ReadFile(room.dir.path() + "/back/target.mt.txt"),
              "turing-run --suite s.suite: the report on target.mt\n"
              "\n"
              "program    passed score 1     2     3     4     5\n"
              "target.mt  1/5    5/13  limit limit stuck limit pass\n"
              "\n"
              "1 of 5 cases passed, 5 of 13 points.\n"
              "\n"
              "target.mt cases 1, 4, inputs '2', '2': limit: expected a halt within 100 ticks; found still running "
              "after 100 ticks, tape '2^^^^^^^^^^^^^^^^^^^^^^^^[^]', state 3, head '^', 26 steps\n"
              "  rerun case 1: turing-run --max-ticks 100 --tape 2 --expect-halt target.mt\n"
              "target.mt case 2, input '2': limit: expected a halt within 100 ticks, tape '0'; found still running "
              "after 100 ticks, tape '2^^^^^^^^^^^^^^^^^^^^^^^^[^]', state 3, head '^', 26 steps\n"
              "  rerun: turing-run --max-ticks 100 --tape 2 --expect-tape 0 --expect-halt target.mt\n"
              "target.mt case 3, input 'x': stuck: expected a halt; found no rule to apply, tape '[x]', state 1, "
              "head 'x', 1 step\n"
              "  rerun: turing-run --tape x --expect-halt target.mt\n");
    // A load error once, as the class report gives it.
    const std::vector<std::string> bad = Lines(ReadFile(room.dir.path() + "/back/target.mt-2.txt"));
    ASSERT_EQ(bad.size(), 8u);
    EXPECT_EQ(bad[7],
              "target.mt, every case: load: target.mt:5:1: error: Invalid numeric input: the rule count reads \"z\", "
              "a count must be a number");

    room.dir.write("file", "");
    const RunResult blocked = room.run({"--report-dir", "file/back", "subs"});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_EQ(blocked.out, "");
    EXPECT_NE(blocked.err.find("cannot make the report folder 'file/back'"), std::string::npos) << blocked.err;
}

TEST(SuiteFolders, TakeProgramFilesInAnyCaseAndNameTheRestOnce) {
    Room room("1\t0\n");
    for (const char* name : {"PAVEL.MT", "oleg.mt.txt", "ira.Mt"}) room.dir.write(std::string("subs/") + name, kTarget);
    room.dir.write("subs/notes.txt", "");
    room.dir.write("subs/old.mt.bak", "");
    const RunResult run = room.run({"--format", "csv", "subs", "subs"});
    const std::vector<std::string> rows = Lines(run.out);
    std::vector<std::string> programs;
    for (std::size_t i = 1; i < rows.size(); ++i) programs.push_back(rows[i].substr(0, rows[i].find(',')));
    EXPECT_EQ(programs,
              (std::vector<std::string>{"subs/bad.mt", "subs/ira.Mt", "subs/oleg.mt.txt", "subs/PAVEL.MT",
                                        "subs/target.mt", "subs/bad.mt", "subs/ira.Mt", "subs/oleg.mt.txt",
                                        "subs/PAVEL.MT", "subs/target.mt", "subs/notes.txt", "subs/old.mt.bak"}));
    EXPECT_EQ(rows.back(), "subs/old.mt.bak,,,,,skipped");
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace turing::testing
