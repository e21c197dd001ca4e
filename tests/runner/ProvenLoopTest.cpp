// Machines that sweep or count for ever, proven never to halt where the run
// runs out of ticks: the verdict, its one line and its JSON; and machines
// that halt or get stuck later are left at the limit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run/Import.h"
#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

// Students' programs: L moves the head one cell to the right.
constexpr std::string_view kPingPong =
    "ping-pong between two growing ends\r\n1\r\n\r\n4\r\n6\r\n"
    "1 1 L 1\r\n1 ^ 1 2\r\n2 1 R 3\r\n3 1 R 3\r\n3 ^ 1 4\r\n4 1 L 1\r\n";
constexpr std::string_view kCopier =
    "marks a digit, copies it to the right end, restarts at the left end\r\n1\r\n\r\n3\r\n8\r\n"
    "1 x L 1\r\n1 1 x 2\r\n2 x L 2\r\n2 1 L 2\r\n2 ^ 1 3\r\n3 1 R 3\r\n3 x R 3\r\n3 ^ L 1\r\n";
constexpr std::string_view kCounter =
    "counts in binary and never stops\r\n0\r\n\r\n4\r\n9\r\n"
    "1 0 L 1\r\n1 1 L 1\r\n1 ^ R 2\r\n2 1 0 3\r\n2 0 1 4\r\n2 ^ 1 4\r\n3 0 R 2\r\n4 1 L 1\r\n4 0 L 1\r\n";

std::string Imported(const char* notation) { return run::ImportProgram(notation); }

TEST(ProvenLoops, MachinesThatSweepOrCountForEverNeverHalt) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::string program;
        const char* loop;
    };
    const Case cases[] = {
        {"ping-pong", std::string(kPingPong),
         R"({"kind": "bouncer", "fromStep": 4, "period": 0, "shift": 0, "growth": "11"})"},
        {"copier", std::string(kCopier),
         R"({"kind": "bouncer", "fromStep": 9, "period": 0, "shift": 0, "growth": "x"})"},
        {"counter", std::string(kCounter),
         R"({"kind": "closed-set", "fromStep": 0, "period": 0, "shift": 0, "window": 3})"},
        {"1RB0LB_1LA0RA", Imported("1RB0LB_1LA0RA"),
         R"({"kind": "bouncer", "fromStep": 16, "period": 0, "shift": 0, "growth": "1^1^"})"},
        {"1RB1LA_1LA1RB", Imported("1RB1LA_1LA1RB"),
         R"({"kind": "bouncer", "fromStep": 6, "period": 0, "shift": 0, "growth": "11"})"},
        {"1RB0LD_0RD1RZ_0RD1LC_1LC1RD", Imported("1RB0LD_0RD1RZ_0RD1LC_1LC1RD"),
         R"({"kind": "bouncer", "fromStep": 20, "period": 0, "shift": 0, "growth": "1"})"},
        {"0LB0RA_1RA1LB", Imported("0LB0RA_1RA1LB"),
         R"({"kind": "closed-set", "fromStep": 0, "period": 0, "shift": 0, "window": 3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = dir.write("p.mt", c.program);
        const nlohmann::json machine = MachineJson(RunTuring({"--json", "--max-ticks", "10000000", program}).out);
        EXPECT_EQ(machine.at("Outcome"), "loops");
        EXPECT_EQ(machine.at("Loop"), nlohmann::json::parse(c.loop));
        // Proven at the limit, not before: the run went on to it.
        EXPECT_EQ(machine.at("Ticks"), 10000000);
    }
    const std::string program = dir.write("p.mt", kCounter);
    // --loops=off measures the run without watching: no proof either.
    const nlohmann::json unwatched =
        MachineJson(RunTuring({"--json", "--loops=off", "--max-ticks", "2000000", program}).out);
    EXPECT_EQ(unwatched.at("Outcome"), "limit");
    const RunResult summary = RunTuring({"--max-ticks", "2000000", dir.write("q.mt", kPingPong)});
    EXPECT_NE(summary.out.find("\nloops:    never halts: sweeps between two walls that grow by '11' each pass, from "
                               "step 4\n"),
              std::string::npos)
        << summary.out;
    const RunResult checked = RunTuring({"--max-ticks", "2000000", "--expect-halt", program});
    EXPECT_EQ(checked.status, 4);
    EXPECT_EQ(checked.err,
              "turing-run: expected a halt, found a loop: never halts: no configuration reachable from step 0 can "
              "halt or get stuck (closed set of 3-cell windows)\n");
}

// A suite's case tells a proven loop's kind and evidence beside the keys
// every loop has, in its JSON and in its text.
TEST(ProvenLoops, SuiteReportsTellTheProof) {
    TempFolder dir;
    dir.write("counter.mt", kCounter);
    dir.write("count.suite", "0\t*\thalt=no\n0\t*\n");
    const RunResult json = RunTuring({"--suite", "count.suite", "--format", "json", "counter.mt"}, dir.path());
    const nlohmann::json report = nlohmann::json::parse(json.out);
    ASSERT_TRUE(report.contains("programs")) << json.out << json.err;
    const auto& cases = report["programs"][0]["cases"];
    EXPECT_EQ(cases[0]["outcome"], "pass");
    EXPECT_EQ(cases[0]["found"]["loop"],
              nlohmann::json::parse(R"({"kind": "closed-set", "fromStep": 0, "period": 0, "shift": 0, "window": 3})"));
    EXPECT_EQ(cases[1]["outcome"], "loops");
    const RunResult text = RunTuring({"--suite", "count.suite", "--format", "text", "counter.mt"}, dir.path());
    EXPECT_NE(text.out.find("loops: expected a halt; found a loop: never halts: no configuration reachable from step "
                            "0 can halt or get stuck (closed set of 3-cell windows)"),
              std::string::npos)
        << text.out;
}

// Past the seeker's first look (2^20 ticks) these still run, and they halt
// or get stuck later: `limit` there, never a loop; and a limit before that
// look stays a limit, even for a machine that could be proven.
TEST(ProvenLoops, OnlyMachinesThatNeverHaltAreProvenAndOnlyAfterTheFirstLook) {
    TempFolder dir;
    const std::string pingPongRules =
        "\r\n\r\n4\r\n6\r\n1 1 L 1\r\n1 ^ 1 2\r\n2 1 R 3\r\n3 1 R 3\r\n3 ^ 1 4\r\n4 1 L 1\r\n";
    struct Case {
        const char* name;
        std::string program;
        const char* ticks;
        const char* later;  // the outcome of a longer run
    };
    const Case cases[] = {
        {"walks on to a cell with no rule", "walk\r\n" + std::string(400000, '1') + "x\r\n\r\n1\r\n1\r\n1 1 L 1\r\n",
         "1200000", "stuck"},
        {"ping-pong until it meets an x", "ping-pong\r\n1" + std::string(2000, '^') + "x" + pingPongRules, "2000000",
         "stuck"},
        {"BB(5)", ReadFile(Example("../bench/programs/bb5.mt")), "2000000", "halted"},
        {"ping-pong cut short", "ping-pong\r\n1" + pingPongRules, "1000000", "loops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = dir.write("p.mt", c.program);
        const nlohmann::json machine = MachineJson(RunTuring({"--json", "--max-ticks", c.ticks, program}).out);
        EXPECT_EQ(machine.at("Outcome"), "limit");
        EXPECT_EQ(machine.at("Loop"), nullptr);
        const nlohmann::json longer = MachineJson(RunTuring({"--json", "--max-ticks", "2000000000", program}).out);
        EXPECT_EQ(longer.at("Outcome"), c.later);
    }
}

}  // namespace
}  // namespace turing::testing
