#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/runner/LooperProgram.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

namespace fs = std::filesystem;

TEST(RunnerLoops, SummarySaysWhereTheMachineLoopsAndTheRunEndsThere) {
    TempFolder dir;
    const std::string program = dir.write("looper.mt", kLooper);
    struct Case {
        const char* tape;
        const char* outcome;
        const char* loops;  // the loops: line, or "" for none
    };
    const Case cases[] = {
        {"b", "loops, never halts", "loops:    from step 0 the machine repeats itself every 2 steps\n"},
        {"2", "loops, never halts",
         "loops:    walks right over blank tape for ever from step 1 (every 1 step, 1 cell on)\n"},
        {"1", "halted", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tape);
        const RunResult run = RunTuring({"--tape", c.tape, program});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("outcome:  " + std::string(c.outcome) + "\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("loops:") != std::string::npos, *c.loops != '\0') << run.out;
        if (*c.loops) {
            EXPECT_NE(run.out.find(c.loops), std::string::npos) << run.out;
            // Ended at the loop, long before the default 10^9 ticks.
            const std::string ticks = run.out.substr(run.out.find("ticks:    ") + 10);
            EXPECT_LT(std::stoull(ticks), 2000000u) << run.out;
        }
    }
    const RunResult checked = RunTuring({"--tape", "b", "--expect-halt", program});
    EXPECT_EQ(checked.status, 4);
    EXPECT_EQ(checked.err,
              "turing-run: expected a halt, found a loop: from step 0 the machine repeats itself every 2 steps\n");
}

// --json of a run without events says how it ended and, for a loop, which
// one, beside the machine's fields; with events it is the machine alone.
TEST(RunnerLoops, JsonTellsTheOutcomeAndTheLoop) {
    TempFolder dir;
    const std::string program = dir.write("looper.mt", kLooper);
    struct Case {
        const char* tape;
        const char* outcome;
        const char* loop;
    };
    const Case cases[] = {
        {"b", "loops", R"({"kind": "repeats", "fromStep": 0, "period": 2, "shift": 0})"},
        {"2", "loops", R"({"kind": "walks", "fromStep": 1, "period": 1, "shift": 1})"},
        {"1", "halted", "null"},
        // --json runs a stuck machine on to the limit: still stuck there.
        {"x", "stuck", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tape);
        const RunResult run = RunTuring({"--json", "--max-ticks", "3000000", "--tape", c.tape, program});
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json machine = MachineJson(run.out);
        EXPECT_EQ(machine.at("Outcome"), c.outcome);
        EXPECT_EQ(machine.at("Loop"), nlohmann::json::parse(c.loop));
        EXPECT_TRUE(machine.contains("Running") && machine.contains("Steps") && machine.contains("Ticks"));
    }
    const nlohmann::json limit = MachineJson(RunTuring({"--json", "--max-ticks", "100", "--tape", "b", program}).out);
    EXPECT_EQ(limit.at("Outcome"), "limit");
    EXPECT_EQ(limit.at("Running"), true);
    const nlohmann::json events = MachineJson(RunTuring({"--json", "--tape", "b", program, "tick:5"}).out);
    EXPECT_FALSE(events.contains("Outcome") || events.contains("Loop"));
}

// The shipped programs and the benchmarks' halt: none is taken for a loop,
// with the fast loop or with every tick watched (--trace). The binary
// counter runs on without repeating itself: proven at the limit, not seen.
TEST(RunnerLoops, NoShippedProgramIsTakenForALoop) {
    TempFolder dir;
    std::vector<std::string> programs;
    for (const std::string& folder : {std::string(EXAMPLES_DIR), std::string(EXAMPLES_DIR) + "/../bench/programs"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".mt") programs.push_back(entry.path().string());
    ASSERT_GE(programs.size(), 9u);
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        const RunResult fast = RunTuring({"--max-ticks", "400000000", program});
        const bool counter = program.ends_with("counter.mt");
        EXPECT_EQ(fast.out.find(counter ? "\nloops:    never halts: no configuration reachable from step 0"
                                        : "\nloops:") != std::string::npos,
                  counter)
            << fast.out;
        EXPECT_NE(fast.out.find(counter ? "outcome:  loops, never halts" : "outcome:  halted"), std::string::npos)
            << fast.out;
        if (program.ends_with("bb5.mt") || program.ends_with("bb.mt") || program.ends_with("bb2x4.mt")) continue;
        const RunResult watched = RunTuring({"--max-ticks", "3000000", "--trace", dir.path() + "/t.jsonl", program});
        EXPECT_EQ(watched.out.find(counter ? "\nloops:    never halts: " : "\nloops:") != std::string::npos, counter)
            << watched.out;
    }
}

// A sweep back and forth over an input of n cells, every step a move of 4
// ticks: it repeats itself every 2n + 2 steps from the start.
std::string SweepProgram(std::size_t cells) {
    return "sweep\r\n" + std::string(cells, 'a') + "\r\n\r\n2\r\n4\r\n1 a L 1\r\n1 ^ R 2\r\n2 a R 2\r\n2 ^ L 1\r\n";
}

// Found wherever two periods fit before the limit, however long the period;
// not with one period only, nor with --loops=off. A sweep that erases a
// cell each pass and halts in the end is never taken for a loop, whether it
// halts within the limit or is still running there.
TEST(RunnerLoops, SweepsOfAnyLengthAreFoundWhereTwoPeriodsFit) {
    TempFolder dir;
    struct Case {
        std::size_t cells;
        std::vector<std::string> options;
        bool loops;
    };
    const auto ticks = [](std::size_t cells, std::size_t periods) {
        // The run's first step is Run's; its move's three ticks come first.
        return std::to_string(periods * 4 * (2 * cells + 2) + 3);
    };
    const Case cases[] = {
        {50, {"--max-ticks", "10000000"}, true},           {500, {"--max-ticks", "10000000"}, true},
        {1000, {"--max-ticks", "10000000"}, true},         {5000, {"--max-ticks", "10000000"}, true},
        {5000, {"--max-ticks", ticks(5000, 2)}, true},     {5000, {"--max-ticks", ticks(5000, 1)}, false},
        {100000, {"--max-ticks", ticks(100000, 2)}, true}, {50, {"--loops=off", "--max-ticks", "10000000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, " + c.options.back() + " " + c.options.front());
        std::vector<std::string> args = c.options;
        args.push_back(dir.write("sweep.mt", SweepProgram(c.cells)));
        const RunResult run = RunTuring(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string period = std::to_string(2 * c.cells + 2);
        if (c.loops)
            EXPECT_NE(run.out.find("loops:    from step 0 the machine repeats itself every " + period + " steps\n"),
                      std::string::npos)
                << run.out;
        else EXPECT_NE(run.out.find("outcome:  did not halt within"), std::string::npos) << run.out;
    }
    // 1500 cells: it halts after about 9 * 10^6 ticks.
    const std::string shrinking = dir.write("shrink.mt", "shrink\r\n" + std::string(1500, 'a') +
                                                             "\r\n\r\n4\r\n7\r\n1 a L 1\r\n1 ^ R 2\r\n2 a ^ 3\r\n"
                                                             "2 ^ ^ 0\r\n3 ^ R 4\r\n4 a R 4\r\n4 ^ L 1\r\n");
    for (const char* limit : {"10000000", "8000000"}) {
        SCOPED_TRACE(limit);
        const RunResult run = RunTuring({"--max-ticks", limit, shrinking});
        EXPECT_EQ(run.out.find("loops"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(limit == std::string("8000000") ? "outcome:  did not halt" : "outcome:  halted"),
                  std::string::npos)
            << run.out;
    }
}

// Owns the folder that both files live in, so it must outlive the runs made from it. The runner is
// started inside that folder, which keeps the names in its output short and fixed.
struct LoopSuite {
    TempFolder dir;
    LoopSuite(std::string_view suite) {
        dir.write("looper.mt", kLooper);
        dir.write("loops.suite", suite);
    }
    RunResult run(const std::string& format) const {
        return RunTuring({"--suite", "loops.suite", "--format", format, "looper.mt"}, dir.path());
    }
};

// halt=no passes a machine still running at the limit or found to loop, and
// fails one that halts or gets stuck; a loop where a halt is due is `loops`.
TEST(SuiteLoops, HaltNoAndTheLoopsVerdictInEveryFormat) {
    const LoopSuite suite(
        "1\t*\thalt=no\n"
        "2\t*\thalt=no\tticks=100\n"
        "b\t*\thalt=no\n"
        "x\t*\thalt=no\n"
        "b\t*\n"
        "1\t0\n");
    const RunResult csv = suite.run("csv");
    EXPECT_EQ(csv.status, 3) << csv.err;
    EXPECT_EQ(csv.out,
              "program,passed,total,score,max,case 1: 1,case 2: 2,case 3: b,case 4: x,case 5: b,case 6: 1\n"
              "looper.mt,3,6,3,6,halt,pass,pass,stuck,loops,pass\n");

    const RunResult text = suite.run("text");
    EXPECT_NE(text.out.find("looper.mt case 1 (line 1): halt: expected no halt within 10000000 ticks; found a halt, "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("looper.mt case 4 (line 4): stuck: expected no halt within 10000000 ticks; found no rule "
                            "to apply"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("looper.mt case 5 (line 5): loops: expected a halt; found a loop: from step 0 the "
                            "machine repeats itself every 2 steps, tape "),
              std::string::npos)
        << text.out;

    const nlohmann::json json = nlohmann::json::parse(suite.run("json").out);
    const auto& cases = json["programs"][0]["cases"];
    EXPECT_EQ(cases[0]["expected"]["halt"], false);
    EXPECT_EQ(cases[2]["found"]["loop"], nlohmann::json::parse(R"({"fromStep": 0, "period": 2, "shift": 0})"));
    EXPECT_EQ(cases[4]["outcome"], "loops");
    EXPECT_EQ(json["classSummary"][4]["commonestFailure"], "loops");

    const std::string junit = suite.run("junit").out;
    EXPECT_NE(junit.find("<failure type=\"loops\" message=\"loops: expected a halt; found a loop: "), std::string::npos)
        << junit;
    const nlohmann::json gradescope = nlohmann::json::parse(suite.run("gradescope").out);
    EXPECT_EQ(gradescope["tests"][1]["output"].get<std::string>().rfind("pass: found still running after 100 ticks", 0),
              0u)
        << gradescope.dump();
    EXPECT_EQ(gradescope["tests"][2]["output"].get<std::string>().rfind("pass: found a loop: from step 0 ", 0), 0u)
        << gradescope.dump();
}

TEST(SuiteLoops, HaltNoIsRefusedWithChecksOfAHaltOrAnotherValue) {
    struct Case {
        const char* suite;
        const char* error;
    };
    // The last two rows show that one check is enough to clash with halt=no: an expected tape of
    // 0, or a state beside an unchecked tape.
    const Case cases[] = {
        {"1\t*\thalt=yes\n", "halt= takes only 'no'"},
        {"1\t*\thalt=no\thalt=no\n", "halt= given twice"},
        {"1\t0\thalt=no\n", "halt=no checks no tape, state or head"},
        {"1\t*\thalt=no\tstate=0\n", "halt=no checks no tape, state or head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suite);
        const RunResult run = LoopSuite(c.suite).run("csv");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string("loops.suite:1: ") + c.error), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace turing::testing
