// Files, folders and systems that fight back: each run ends at once with one
// clear outcome, never a hang, an abort or a file left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/runner/ChildRun.h"
#include "tests/runner/ClassFolder.h"

namespace turing::testing {
namespace {

namespace fs = std::filesystem;

// Halts after writing 0 on a 1; walks on for ever after a 2.
constexpr std::string_view kTarget =
    "target\r\n1\r\n\r\n1\r\n3\r\n"
    "1 1 0 0\r\n"
    "1 2 L 1\r\n"
    "1 ^ L 1\r\n";

// A folder holding a suite, a program, a FIFO, and whatever a test adds.
struct Desk : ClassFolder {
    Desk() : ClassFolder("cases.suite", "1\t0\n2\t*\tticks=100\n", {{"target.mt", kTarget}}) {
        mkfifo(path("fifo").c_str(), 0644);
        chmod(dir.path().c_str(), 0755);
    }
    // turing-run ARGS as they stand, in a child process held by `limits`.
    RunResult runInChild(const std::vector<std::string>& args, const ChildLimits& limits = {}) const {
        return RunInChild(args, dir.path(), limits);
    }
};

struct Hostile {
    std::vector<std::string> args;
    int status;
    std::string out;  // found in standard output
    std::string err;  // found in standard error
};

void ExpectEach(const Desk& desk, const std::vector<Hostile>& table, const ChildLimits& limits = {}) {
    for (const Hostile& h : table) {
        std::string line;
        for (const std::string& arg : h.args) line += arg + " ";
        SCOPED_TRACE(line);
        const RunResult run = desk.runInChild(h.args, limits);
        EXPECT_EQ(run.status, h.status) << run.err;
        EXPECT_NE(run.out.find(h.out), std::string::npos) << run.out;
        if (h.status == 2) {
            EXPECT_EQ(run.out, "");  // refused before anything ran
        }
        EXPECT_NE(run.err.find(h.err), std::string::npos) << run.err;
    }
}

TEST(SuiteHostile, WhatIsNoRegularFileIsRefusedAtOnce) {
    Desk desk;
    const std::string csv = "program,passed,total,score,max,case 1: 1,case 2: 2\n";
    ExpectEach(
        desk,
        {
            {{"--suite", "/dev/zero", "target.mt"}, 2, "", "/dev/zero: cannot read the suite: File access denied"},
            {{"--suite", "fifo", "target.mt"}, 2, "", "fifo: cannot read the suite: File access denied"},
            {{"--suite", "cases.suite", "--format", "csv", "/dev/zero", "fifo", "target.mt"},
             3,
             csv + "/dev/zero,0,2,0,2,load,load\nfifo,0,2,0,2,load,load\ntarget.mt,1,2,1,2,pass,limit\n",
             ""},
            {{"--tape", "1", "/dev/zero"}, 1, "", "/dev/zero: error: File access denied"},
            {{"--tape", "1", "fifo"}, 1, "", "fifo: error: File access denied"},
            {{"--check", "fifo", "target.mt"}, 1, "fifo: error: File access denied\n", ""},
        });
}

TEST(SuiteHostile, UnreadableFileAndUnlistableFolderAreLoadRows) {
    Desk desk;
    fs::create_directory(desk.dir.path() + "/locked");
    desk.dir.write("locked/hidden.mt", kTarget);
    chmod((desk.dir.path() + "/locked").c_str(), 0);
    chmod(desk.dir.write("unreadable.mt", kTarget).c_str(), 0);
    ChildLimits ordinary;
    ordinary.ordinaryUser = true;
    ExpectEach(
        desk,
        {
            {{"--suite", "cases.suite", "--format", "csv", "locked", "unreadable.mt", "target.mt"},
             3,
             "program,passed,total,score,max,case 1: 1,case 2: 2\nlocked,0,2,0,2,load,load\nunreadable.mt,0,2,0,2,load,load\n"
             "target.mt,1,2,1,2,pass,limit\n",
             ""},
            {{"--check", "locked", "unreadable.mt", "target.mt"},
             1,
             "locked: error: Folder cannot be listed: Permission denied\nunreadable.mt: error: File access denied\n",
             ""},
        },
        ordinary);
    const RunResult text = desk.runInChild({"--suite", "cases.suite", "locked", "unreadable.mt"}, ordinary);
    EXPECT_NE(text.out.find("locked, every case: load: locked: error: Folder cannot be listed: Permission denied\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("unreadable.mt, every case: load: unreadable.mt: error: File access denied\n"),
              std::string::npos)
        << text.out;
}

// A temporary folder that is missing, empty or no folder at all changes
// nothing: no run writes there.
TEST(SuiteHostile, NoRunNeedsTheTemporaryFolder) {
    Desk desk;
    for (const std::string temp : {"", "/nonexistent", "/dev/null"}) {
        SCOPED_TRACE("TMPDIR=" + temp);
        ChildLimits limits;
        limits.environment = {{"TMPDIR", temp}};
        ExpectEach(desk,
                   {
                       {{"--suite", "cases.suite", "--format", "csv", "target.mt"},
                        3,
                        "program,passed,total,score,max,case 1: 1,case 2: 2\ntarget.mt,1,2,1,2,pass,limit\n",
                        ""},
                       {{"--tape", "1", "--json", "target.mt"}, 0, "\"Tape\": \"^^0^", ""},
                   },
                   limits);
    }
}

TEST(SuiteHostile, InterruptedSuiteLeavesNothingInTheTemporaryFolder) {
    Desk desk;
    const TempFolder temp;
    // A binary counter: it never halts and never repeats itself, so no loop ends it early.
    desk.dir.write("counter.mt", ReadFile(std::string(EXAMPLES_DIR) + "/../bench/programs/counter.mt"));
    desk.dir.write("endless.suite", "\t*\n");
    ChildLimits limits;
    limits.environment = {{"TMPDIR", temp.path()}};
    limits.killAfterMs = 300;
    const RunResult run = desk.runInChild({"--suite", "endless.suite", "--max-ticks", "100000000000", "--jobs", "2",
                                           "counter.mt", "counter.mt", "counter.mt"},
                                          limits);
    EXPECT_EQ(run.status, -1);  // ended by the signal
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(SuiteHostile, WorkersThatCannotStart) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any limit here leaves";
#endif
    Desk desk;
    // More cases than the workers may run ahead of the output, so the
    // workers that started wait for the output to move on.
    std::vector<std::string> args = {"--suite", "cases.suite", "--format", "csv", "--jobs", "8"};
    args.insert(args.end(), 150, "target.mt");
    const RunResult free = desk.runInChild(args);
    ASSERT_EQ(free.status, 3) << free.err;
    // Each thread's stack takes RLIMIT_STACK of address space: room for the
    // process and a few stacks, then none at all.
    ChildLimits some;
    some.stack = 256 << 20;
    some.addressSpace = 900 << 20;
    const RunResult few = desk.runInChild(args, some);
    EXPECT_EQ(few.status, 3) << few.err;
    EXPECT_EQ(few.out, free.out);
    EXPECT_NE(few.err.find(" of 8 worker threads could start; the suite runs on those\n"), std::string::npos)
        << few.err;
    ChildLimits none = some;
    none.addressSpace = 200 << 20;
    const RunResult nothing = desk.runInChild(args, none);
    EXPECT_EQ(nothing.status, 2) << nothing.err;
    EXPECT_EQ(nothing.out, "");
    EXPECT_NE(nothing.err.find("turing-run: cannot start a worker thread for the suite: "), std::string::npos)
        << nothing.err;
}

// A short program at the start of a 2 GB file (a hole after it, as a crafted
// submission holds) is read only as far as its rules: it grades right in
// far less memory than the file's size.
TEST(SuiteHostile, ALargeFileIsReadOnlyAsFarAsItsRules) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit here leaves";
#endif
    Desk desk;
    fs::resize_file(desk.dir.write("lab.mt", kTarget), uint64_t{2} << 30);
    ChildLimits limits;
    limits.addressSpace = rlim_t{1000000} << 10;  // ulimit -v 1000000
    ExpectEach(desk,
               {
                   {{"--suite", "cases.suite", "--format", "csv", "lab.mt"},
                    3,
                    "program,passed,total,score,max,case 1: 1,case 2: 2\nlab.mt,1,2,1,2,pass,limit\n",
                    ""},
                   {{"--tape", "1", "--expect-tape", "0", "lab.mt"}, 0, "tape:     0\n", ""},
                   {{"--check", "lab.mt"}, 0, "", ""},
               },
               limits);
}

}  // namespace
}  // namespace turing::testing
