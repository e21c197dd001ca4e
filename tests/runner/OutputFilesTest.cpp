#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "RunnerProcess.h"

namespace turing::testing {
namespace {

// Each file the runner writes, made to fail part way by a limit on the size
// of files: the run ends with status 2 naming the file and the reason, an
// older file of that name stays as it was, and no part of the new one is left.
TEST(RunnerOutputFiles, AFailedWriteLeavesTheOlderFileAndNothingElse) {
    struct Case {
        const char* option;
        const char* name;
        const char* what;
    };
    const Case cases[] = {{"--trace", "t.jsonl", "the trace file"},
                          {"--png", "p.png", "the picture"},
                          {"--diagram", "d.dot", "the diagram"},
                          {"--diagram", "d.svg", "the diagram"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.write(c.name, "older");
        ChildLimits limits;
        limits.fileSize = 1024;
        const RunResult run = RunInChild({c.option, path, Example("palindrome.mt")}, dir.path(), limits);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string("turing-run: cannot write ") + c.what + " '" + path + "': File too large"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFile(path), "older");
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{c.name});
    }
}

TEST(RunnerOutputFiles, ACompleteWriteReplacesTheOlderFileAndLeavesNothingElse) {
    TempFolder dir;
    for (const char* name : {"t.jsonl", "p.png", "d.dot"}) dir.write(name, "older");
    const RunResult run = RunTuring({"--trace", "t.jsonl", "--png", "p.png", "--diagram", "d.dot",
                                     Example("palindrome.mt")},
                                    dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"d.dot", "p.png", "t.jsonl"}));
    EXPECT_EQ(ReadFile(dir.path() + "/t.jsonl").rfind("{\"step\":1,", 0), 0u);
    EXPECT_EQ(ReadFile(dir.path() + "/p.png").rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(ReadFile(dir.path() + "/d.dot").rfind("digraph", 0), 0u);
}

// A link stays a link, the file it names gets the trace; a device is written as it is.
TEST(RunnerOutputFiles, ALinkOrADeviceIsWrittenThrough) {
    TempFolder dir;
    dir.write("real.jsonl", "older");
    std::filesystem::create_symlink("real.jsonl", dir.path() + "/link.jsonl");
    const RunResult linked = RunTuring({"--trace", "link.jsonl", Example("palindrome.mt")}, dir.path());
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/link.jsonl"));
    EXPECT_EQ(ReadFile(dir.path() + "/real.jsonl").rfind("{\"step\":1,", 0), 0u);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"link.jsonl", "real.jsonl"}));
    const RunResult device = RunTuring({"--json", "--trace", "/dev/stdout", Example("palindrome.mt")}, dir.path());
    ASSERT_EQ(device.status, 0) << device.err;
    EXPECT_NE(device.out.find("{\"step\":1,"), std::string::npos) << device.out;
}

// A run ended by a signal leaves no part of its trace behind.
TEST(RunnerOutputFiles, ASignalThatEndsTheRunRemovesThePartialFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder dir;
        ChildLimits limits;
        limits.killAfterMs = 500;
        limits.killSignal = signal;
        const RunResult run =
            // A binary counter: it never halts and never repeats itself, so no loop ends it early.
            RunInChild({"--trace", "t.jsonl", "--max-ticks", "100000000000", Example("../bench/programs/counter.mt")},
                       dir.path(), limits);
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{});
    }
}

// Output file and program swapped: the program does not load, so nothing is
// written over the file named as the output.
TEST(RunnerOutputFiles, NothingIsWrittenWhenTheProgramDoesNotLoad) {
    TempFolder dir;
    dir.write("mine.mt", "a student's only copy");
    for (const char* option : {"--trace", "--png", "--diagram"}) {
        SCOPED_TRACE(option);
        const std::string target = std::string(option) == "--diagram" ? "mine.dot" : "mine.mt";
        if (target != "mine.mt") dir.write(target, "a student's only copy");
        const RunResult run = RunTuring({option, target, "run.jsonl"}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("run.jsonl: error: File not found"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("turing-run: '" + target + "' not written: the program did not load"), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFile(dir.path() + "/" + target), "a student's only copy");
    }
}

// Whatever goes to the standard output, a full disk under it is an error.
TEST(RunnerOutputFiles, AStandardOutputThatCannotBeWrittenExitsWith2) {
    TempFolder dir;
    // A lone LF: a warning for --check to print.
    dir.write("lf.mt", "title\r\n1\r\nnotes\nmore\r\n1\r\n1\r\n1 1 1 0\r\n");
    const std::vector<std::vector<std::string>> cases = {
        {Example("binary-increment.mt")},
        {"--json", Example("binary-increment.mt")},
        {"--stats", Example("binary-increment.mt")},
        {"--check", dir.path() + "/lf.mt"},
        {"--import", "1RB1LB_1LA1RZ"},
        {"--help"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        ChildLimits limits;
        limits.stdoutFull = true;
        const RunResult run = RunInChild(args, dir.path(), limits);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("turing-run: cannot write the standard output: No space left on device\n"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace turing::testing
