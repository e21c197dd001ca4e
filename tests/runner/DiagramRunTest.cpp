#include <gtest/gtest.h>

#include "tests/runner/ChildRun.h"
#include "tests/runner/RunnerProcess.h"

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
    EXPECT_NE(
        text.find("\"1\" -> \"0\" [label=<b → H  (1)<br align=\"left\"/><font color=\"grey55\">c → x  (0)</font>"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            "\"2\" -> \"0\" [label=<<font color=\"grey55\">a → x  (0)</font><br align=\"left\"/>>, color=grey55];"),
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

// The library hears of a long layout as a bare line; the runner tells it as
// its own, before Graphviz starts on it. 50 states, each with rules to 50
// different states, make 2501 edges in the drawing.
TEST(RunnerDiagram, ALongLayoutIsAnnouncedAsTheRunnersLine) {
    TempFolder dir;
    std::string rules;
    for (int state = 1; state <= 50; ++state)
        for (int k = 0; k < 50; ++k)
            rules += std::to_string(state) + ' ' + static_cast<char>('!' + k) + " L " +
                     std::to_string((state + k) % 50 + 1) + "\r\n";
    dir.write("many.mt", "many\r\n1\r\n\r\n50\r\n2500\r\n" + rules);
    const RunResult run = RunTuring({"--max-ticks", "0", "--diagram", "d.svg", "many.mt"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "turing-run: laying out a diagram of 2501 edges; this may take minutes\n");
}

// A chain of 60 states laid out in a row is wider than an image may be; its
// SVG is drawn all the same.
TEST(RunnerDiagram, AnImageTooLargeIsRefusedInFavourOfSvgOrDot) {
    TempFolder dir;
    std::string rules;
    for (int state = 1; state < 60; ++state)
        rules += std::to_string(state) + " 1 L " + std::to_string(state + 1) + "\r\n";
    dir.write("chain.mt", "chain\r\n1\r\n\r\n60\r\n60\r\n" + rules + "60 1 L 0\r\n");
    for (const char* name : {"d.png", "d.pdf"}) {
        SCOPED_TRACE(name);
        const RunResult run = RunTuring({"--max-ticks", "0", "--diagram", name, "chain.mt"}, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("pixels, more than 8000 a side; write it as .svg or .dot instead\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"chain.mt"});
    }
    const RunResult svg = RunTuring({"--max-ticks", "0", "--diagram", "d.svg", "chain.mt"}, dir.path());
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(ReadFile(dir.path() + "/d.svg").find("<svg"), std::string::npos);
}

// Under these limits on memory, Graphviz and the libraries under it crash
// (40 MB) or abort (30 MB): the drawing fails on its own, with status 1, and
// the summary and the trace of the run stay whole.
TEST(RunnerDiagram, ACrashWhileDrawingEndsWithStatus1AndKeepsTheRestOfTheRun) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' runtime needs more address space than the limit allows";
#endif
    for (const rlim_t space : {rlim_t{40000000}, rlim_t{30000000}}) {
        SCOPED_TRACE(space);
        TempFolder dir;
        ChildLimits limits;
        limits.addressSpace = space;
        const RunResult run =
            RunInChild({"--trace", "t.jsonl", "--diagram", "d.svg", Example("palindrome.mt")}, dir.path(), limits);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("turing-run: drawing the diagram failed: Graphviz ended by signal "), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("; 'd.svg' not written\n"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("outcome:  halted\n"), std::string::npos) << run.out;
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"t.jsonl"});
        EXPECT_EQ(ReadFile(dir.path() + "/t.jsonl").rfind("{\"step\":1,", 0), 0u);
    }
}

}  // namespace
}  // namespace turing::testing
