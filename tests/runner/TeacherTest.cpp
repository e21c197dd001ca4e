#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

TEST(RunnerTape, ReplacesLineTwoForThisRun) {
    const RunResult run = RunTuring({"--json", "--tape", "111", Example("binary-increment.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json machine = MachineJson(run.out);
    EXPECT_EQ(TapeStretch(machine), "1000");
    EXPECT_EQ(machine.at("RuleCount"), 7);  // the rules still come from the file
}

TEST(RunnerTape, EmptyTapeAndMissingProgram) {
    const RunResult empty = RunTuring({"--json", "--tape", "", Example("binary-increment.mt")});
    EXPECT_EQ(TapeStretch(MachineJson(empty.out)), "1");  // a blank becomes 1
    const TempFolder dir;
    const RunResult missing = RunTuring({"--tape", "1", "missing.mt"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "File not found.\nmissing.mt: error: File not found\n");
    const RunResult carriageReturn = RunTuring({"--tape", "1\r0", Example("binary-increment.mt")});
    EXPECT_EQ(carriageReturn.status, 2);
}

// The arguments make up the whole command line; RunTuring gets nothing else but a working folder.
struct GradeCase {
    std::vector<std::string> args;
    int status;
    const char* message;  // expected in stderr ("" for none)
};

TEST(RunnerGrading, ExitStatusTellsPassMismatchNoHaltAndStuck) {
    const std::string increment = Example("binary-increment.mt");
    const std::string endless = Fixture("endless.mt");
    const std::string noRules = Fixture("odd-bytes.mt");
    const std::string holdChain = Fixture("hold-chain.mt");
    const std::vector<GradeCase> cases = {
        {{"--tape", "1011", "--expect-tape", "1100", "--expect-state", "0", "--expect-halt", increment}, 0, ""},
        {{"--expect-tape", "^^1100^", increment}, 0, ""},
        {{"--expect-tape", "1101", increment}, 3, "expected tape '1101', found '1100'"},
        {{"--expect-state", "2", increment}, 3, "expected state 2, found 0"},
        {{"--max-ticks", "50", "--expect-tape", "x", endless}, 4, "expected a halt, found no halt within 50 ticks"},
        {{"--max-ticks", "50", "--expect-halt", endless}, 4, "no halt within 50 ticks"},
        // A checked run stops where a suite's case would, not after 10^9 ticks
        // (the five-state champion halts only after some 10^8), or where it is
        // found to loop.
        {{"--expect-halt", std::string(EXAMPLES_DIR) + "/../bench/programs/bb5.mt"},
         4,
         "no halt within 10000000 ticks"},
        {{"--expect-halt", std::string(EXAMPLES_DIR) + "/../bench/programs/counter.mt"},
         4,
         "expected a halt, found a loop: never halts: no configuration reachable from step 0 can halt or get stuck"},
        {{"--expect-halt", endless}, 4, "expected a halt, found a loop: from step 0 the machine repeats itself"},
        // Stuck: the next step would apply no rule; the run stops there, whatever the check.
        {{"--expect-halt", noRules}, 5, "turing-run: stuck: state 1 reading 'a' has no rule\n"},
        {{"--expect-state", "3", holdChain}, 5, "turing-run: stuck: state 3 reading 'x' has no rule\n"},
        {{"--json", "--max-ticks", "50", "--expect-halt", holdChain}, 5, "stuck: state 3 reading 'x' has no rule"},
        // Events decide the ticks themselves: no stop and no stuck status.
        {{"--expect-halt", holdChain, "tick:5"}, 4, "found the machine still running in state 3"},
        // With events the checks look at the machine as the events left it; a halt only when asked.
        {{"--expect-state", "1", increment, "tick:3"}, 0, ""},
        {{"--expect-halt", increment, "tick:3"}, 4, "found the machine still running in state 1"},
        {{"--expect-halt", increment, "pause", "tick:3"}, 4, "found the machine stopped in state 1"},
        {{"--expect-halt", "missing.mt"}, 1, "File not found."},
        {{"--expect-state", "x", increment}, 2, "--expect-state needs a whole number"},
    };
    for (const GradeCase& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        const TempFolder dir;
        const RunResult run = RunTuring(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << joined << "\n" << run.err;
        if (*c.message) EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << "\n" << run.err;
        else EXPECT_EQ(run.err, "") << joined;
    }
}

TEST(RunnerTrace, OneLinePerStepWithTheRuleApplied) {
    const TempFolder dir;
    const RunResult run = RunTuring({"--trace", dir.path() + "/trace.jsonl", Example("binary-increment.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(ReadFile(dir.path() + "/trace.jsonl"));
    // The file's tape is 1011. Ten intervals lie between eleven steps: seven follow a move and
    // take four ticks, three follow a write and take one, so the last step falls on tick 7 * 4 + 3
    // = 31. The ASSERT keeps the indexing below within the vector.
    ASSERT_EQ(lines.size(), 11u);
    // The first step is Run's, before any tick; the next comes after the 3 ticks of its move.
    EXPECT_EQ(
        lines[0],
        "{\"step\":1,\"tick\":0,\"from\":1,\"to\":1,\"HeadPos\":0,\"read\":\"1\",\"rule\":2,\"action\":\"L\",\"running\":true}");
    EXPECT_EQ(
        lines[1],
        "{\"step\":2,\"tick\":4,\"from\":1,\"to\":1,\"HeadPos\":1,\"read\":\"0\",\"rule\":1,\"action\":\"L\",\"running\":true}");
    EXPECT_EQ(
        lines[5],
        "{\"step\":6,\"tick\":20,\"from\":2,\"to\":3,\"HeadPos\":3,\"read\":\"1\",\"rule\":4,\"action\":\"0\",\"running\":true}");
    // The closing line is the step that finds state 0: it applies no rule, and running turns
    // false.
    EXPECT_EQ(
        lines[10],
        "{\"step\":11,\"tick\":31,\"from\":0,\"to\":0,\"HeadPos\":1,\"read\":\"1\",\"rule\":null,\"action\":null,\"running\":false}");
}

TEST(RunnerTrace, HoldRulesBeforeTheLastAreListed) {
    const TempFolder dir;
    const RunResult run = RunTuring({"--trace", dir.path() + "/t", Fixture("hold-chain.mt"), "tick"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(ReadFile(dir.path() + "/t"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "{\"step\":1,\"tick\":0,\"from\":1,\"to\":3,\"HeadPos\":0,\"read\":\"a\",\"rule\":2,\"action\":\"x\",\"held\":[1],\"running\":true}");
    // No rule applies here either, but the machine has not reached state 0, so running stays true.
    // The status is 0 because an event drove the run.
    EXPECT_EQ(
        lines[1],
        "{\"step\":2,\"tick\":1,\"from\":3,\"to\":3,\"HeadPos\":0,\"read\":\"x\",\"rule\":null,\"action\":null,\"running\":true}");
}

TEST(RunnerTrace, TracingDoesNotChangeTheRun) {
    const TempFolder dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--json", Example("palindrome.mt")},
          std::vector<std::string>{"--json", "--max-ticks", "2000", Example("bb.mt")},
          std::vector<std::string>{"--json", Example("prg1.mt"), "tick:5", "run", "right", "tick:7", "halt", "next",
                                   "tick:9"}}) {
        std::vector<std::string> traced{"--trace", dir.path() + "/t", "--stats", "--png", dir.path() + "/p.png"};
        traced.insert(traced.end(), args.begin(), args.end());
        const RunResult plain = RunTuring(args);
        const RunResult watched = RunTuring(traced);
        EXPECT_EQ(plain.out, watched.out) << args[1];
        const std::vector<std::string> trace = Lines(ReadFile(dir.path() + "/t"));
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back().rfind("{\"step\":" + MachineJson(plain.out).at("CallCount").dump() + ",", 0), 0u)
            << trace.back();
    }
}

TEST(RunnerTrace, UnwritableTraceFileIsAUsageError) {
    const RunResult run = RunTuring({"--trace", "/nonexistent-folder/t.jsonl", Example("prg1.mt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write the trace file"), std::string::npos) << run.err;
}

TEST(RunnerStats, CountsEachRuleAndNamesTheDeadOnes) {
    const RunResult run = RunTuring({"--stats", Fixture("dead-rules.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Rule 3 would need a c in state 1, and none of the rules listed here leads into state 2,
    // where rule 4 waits. The spaces are part of the expected columns.
    for (const char* line : {"  #1  q1 a  ->  L q1   1\n", "  #2  q1 b  ->  H q0   1\n", "  #3  q1 c  ->  x q0   0\n",
                             "  #4  q2 a  ->  x q0   0\n", "never applied: #3 #4\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

// Ones left on the tape, from --json output.
long OnesOnTape(const std::string& json) {
    const std::string tape = MachineJson(json).at("Tape");
    return std::count(tape.begin(), tape.end(), '1');
}

TEST(RunnerImport, BusyBeaverOfFourStatesRoundTrips) {
    TempFolder dir;
    const RunResult imported = RunTuring({"--import", "1RB1LB_1LA0LC_1RZ1LD_1RD0RA"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    dir.write("bb4.mt", imported.out);
    const RunResult run = RunTuring({"--json", "bb4.mt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // 107 transitions of two rules each, and the call that finds state 0.
    EXPECT_EQ(MachineJson(run.out).at("CallCount"), 215);
    EXPECT_EQ(OnesOnTape(run.out), 13);
    EXPECT_EQ(MachineJson(run.out).at("CurState"), 0);
}

TEST(RunnerImport, WritesTheRulesOfTheShippedBusyBeaver) {
    const RunResult imported = RunTuring({"--import", "1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::vector<std::string> mine = Lines(imported.out);
    const std::vector<std::string> shipped = Lines(ReadFile(Example("bb.mt")));
    ASSERT_GT(mine.size(), 4u);
    // The first three lines hold title, tape and remark, which may differ between the two files;
    // the comparison starts at the counts. The size check above makes the offset into mine valid.
    EXPECT_EQ(std::vector<std::string>(mine.begin() + 3, mine.end()),
              std::vector<std::string>(shipped.begin() + 3, shipped.end()));
}

TEST(RunnerImport, UndefinedTransitionHaltsInPlace) {
    // State A on a blank becomes two rules, one writing 1 into the helper state 2 and one moving
    // from there into state 0. The undefined --- becomes the single rule 1 1 H 0, which makes
    // three rules in all.
    const RunResult imported = RunTuring({"--import", "1RZ---"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(
        imported.out,
        "1RZ---: imported from the standard text notation of Turing machines, state A is 1, halt is 0\r\n"
        "\r\n"
        "each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank\r\n"
        "3\r\n"
        "3\r\n"
        "1 ^ 1 2\r\n"
        "2 1 L 0\r\n"
        "1 1 H 0\r\n");
}

TEST(RunnerImport, BadNotationExitsWithStatus2) {
    // Among these, 1RB lacks the transition for symbol 1, 1RC1LA goes to a state C that is not
    // defined, and 1RA1LA_ ends in an empty state.
    for (const char* notation : {"", "1RB", "1RB1LB_1LA", "1XB1LB", "2RB1LB", "1RC1LA", "1RB1L_1LA1RZ", "1RA1LA_"}) {
        const RunResult run = RunTuring({"--import", notation});
        EXPECT_EQ(run.status, 2) << notation;
        EXPECT_EQ(run.out, "") << notation;
        EXPECT_EQ(run.err.rfind("turing-run: cannot import", 0), 0u) << notation << run.err;
    }
}

TEST(RunnerPicture, UnwritablePictureIsAnError) {
    // The program itself is a shipped example, so status 2 stems from the output path, as with the
    // trace file.
    const RunResult run = RunTuring({"--png", "/nonexistent-folder/p.png", Example("prg1.mt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write the picture"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace turing::testing
