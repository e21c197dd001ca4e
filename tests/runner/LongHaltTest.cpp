#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

// A machine that halts after a number of steps chosen to the step: on the
// tape d^M 1^L c^P it sweeps right to the blank after the c's, erases the
// last c and sweeps back to the d's, P times; then it walks left over the 1's
// and d's and halts on the blank beyond them. The sweeps are played by the
// fast loop, so 2^32 steps take a second or two.
struct CounterProgram {
    uint64_t m = 0, l = 0, p = 0;

    uint64_t steps() const { return p * (2 * l + 3) + p * (p + 1) + 2 * l + 2 * m + 3; }

    std::string tape() const { return std::string(m, 'd') + std::string(l, '1') + std::string(p, 'c'); }
    std::string text() const {
        return "counter\r\n" + tape() +
               "\r\nsweeps\r\n5\r\n13\r\n"
               "1 d L 1\r\n1 1 L 1\r\n1 c L 1\r\n1 ^ R 2\r\n2 c ^ 3\r\n3 ^ R 4\r\n4 c R 4\r\n4 1 R 4\r\n"
               "4 d L 1\r\n2 1 R 5\r\n5 1 R 5\r\n5 d R 5\r\n5 ^ H 0\r\n";
    }

    // The program that halts after exactly `target` steps (target > 2^31).
    static CounterProgram Taking(uint64_t target) {
        CounterProgram c;
        c.p = target % 2 == 0 ? 46001 : 46000;  // the rest below is even
        const uint64_t rest = target - (c.p * c.p + 4 * c.p + 3);
        c.l = rest / (2 * c.p + 2);
        c.m = (rest - c.l * (2 * c.p + 2)) / 2;
        return c;
    }
};

// The count of steps the generator promises, on sizes the tick loop checks
// step by step (with --trace every step goes through the window's tick).
TEST(LongHalt, CounterProgramTakesTheStepsItPromises) {
    TempFolder dir;
    for (const CounterProgram c :
         {CounterProgram{0, 1, 0}, CounterProgram{3, 2, 2}, CounterProgram{5, 7, 4}, CounterProgram{2, 30, 11}}) {
        const std::string program = dir.write(c.text());
        const RunResult run = RunTuring({"--trace", dir.path() + "/trace.jsonl", program});
        EXPECT_NE(run.out.find("outcome:  halted\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("steps:    " + std::to_string(c.steps()) + "\n"), std::string::npos) << run.out;
    }
}

// CallCount wraps to 0 after 2^32 steps; a halt there is still a halt in the
// summary, for --expect-halt and in a suite, and --json carries the full count.
TEST(LongHalt, HaltsAroundTwoToTheThirtyTwoAreHalts) {
    TempFolder dir;
    const std::string ticks = "100000000000";
    const uint64_t two32 = uint64_t{1} << 32;
    for (const uint64_t target : {two32 - 1, two32, two32 + 1}) {
        SCOPED_TRACE(target);
        const CounterProgram c = CounterProgram::Taking(target);
        ASSERT_EQ(c.steps(), target);
        const std::string program = dir.write("counter.mt", c.text());

        const RunResult summary = RunTuring({"--max-ticks", ticks, program});
        EXPECT_NE(summary.out.find("outcome:  halted\n"), std::string::npos) << summary.out;
        EXPECT_NE(summary.out.find("steps:    " + std::to_string(target) + "\n"), std::string::npos) << summary.out;

        EXPECT_EQ(RunTuring({"--max-ticks", ticks, "--expect-halt", program}).status, 0);

        const RunResult json = RunTuring({"--max-ticks", ticks, "--json", program});
        const nlohmann::json machine = MachineJson(json.out);
        EXPECT_EQ(machine.at("Steps"), target);
        EXPECT_EQ(machine.at("CallCount"), static_cast<int32_t>(static_cast<uint32_t>(target)));

        dir.write("long.suite", c.tape() + "\t*\tticks=" + ticks + "\n");
        const RunResult suite = RunTuring({"--suite", "long.suite", "--format", "csv", "counter.mt"}, dir.path());
        EXPECT_EQ(suite.status, 0) << suite.out << suite.err;
        EXPECT_NE(suite.out.find("counter.mt,1,1,1,1,pass\n"), std::string::npos) << suite.out;
    }
}

}  // namespace
}  // namespace turing::testing
