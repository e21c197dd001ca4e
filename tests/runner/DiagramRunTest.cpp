#include <gtest/gtest.h>

#include "RunnerProcess.h"

namespace turing::testing {
namespace {

TEST(RunnerDiagram, DrawsTheLoadedProgramWithItsRuleCounts) {
    const TempFolder dir;
    const std::string dot = dir.path() + "/d.dot";
    const RunResult run = RunTuring({"--stats", "--diagram", dot, Fixture("dead-rules.mt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadFile(dot);
    // On "ab" the machine moves once and halts on b; rules 3 and 4 never apply.
    EXPECT_NE(text.find("\"1\" -> \"1\" [label=<a → L  (1)<br align=\"left\"/>>];"), std::string::npos) << text;
    EXPECT_NE(text.find("\"1\" -> \"0\" [label=<b → H  (1)<br align=\"left\"/><font color=\"grey55\">c → x  (0)</font>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"2\" -> \"0\" [label=<<font color=\"grey55\">a → x  (0)</font><br align=\"left\"/>>, color=grey55];"),
              std::string::npos)
        << text;
}

TEST(RunnerDiagram, BadOrUnwritableFileExitsWithStatus2) {
    const RunResult badName = RunTuring({"--diagram", "d.jpg", Example("prg1.mt")});
    EXPECT_EQ(badName.status, 2);
    EXPECT_NE(badName.err.find("--diagram needs a file name ending in .svg, .png, .pdf or .dot"), std::string::npos)
        << badName.err;
    for (const char* name : {"/nonexistent-folder/d.dot", "/nonexistent-folder/d.svg"}) {
        const RunResult unwritable = RunTuring({"--diagram", name, Example("prg1.mt")});
        EXPECT_EQ(unwritable.status, 2) << name;
        EXPECT_NE(unwritable.err.find("cannot write the diagram"), std::string::npos) << unwritable.err;
    }
}

}  // namespace
}  // namespace turing::testing
