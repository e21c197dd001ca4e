#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/runner/ChildRun.h"
#include "tests/runner/RunnerProcess.h"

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
    const RunResult run =
        RunTuring({"--trace", "t.jsonl", "--png", "p.png", "--diagram", "d.dot", Example("palindrome.mt")}, dir.path());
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

// A run ended by any signal that can be caught leaves no part of its trace
// behind, though one was being written, and still ends by that signal.
TEST(RunnerOutputFiles, ASignalThatEndsTheRunRemovesThePartialFile) {
    for (const int signal :
         {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXCPU, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder dir;
        ChildLimits limits;
        limits.killAfterMs = 500;
        limits.killSignal = signal;
        std::vector<std::string> partial;
        std::uintmax_t partialSize = 0;
        limits.beforeKill = [&] {
            partial = FolderNames(dir.path());
            if (partial.size() == 1) partialSize = std::filesystem::file_size(dir.path() + "/" + partial[0]);
        };
        const RunResult run =
            // A binary counter: it never halts and never repeats itself, so no loop ends it early.
            RunInChild({"--trace", "t.jsonl", "--max-ticks", "100000000000", Example("../bench/programs/counter.mt")},
                       dir.path(), limits);
        EXPECT_EQ(run.signal, signal) << run.err;
        ASSERT_EQ(partial.size(), 1u);
        EXPECT_EQ(partial[0].rfind(".t.jsonl.", 0), 0u) << partial[0];  // under a temporary name until whole
        EXPECT_GT(partialSize, 0u);
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{});
    }
}

// A write past `ulimit -f` sends SIGXFSZ: the trace's and a report's
// temporaries go with the process.
TEST(RunnerOutputFiles, AFileSizeLimitThatEndsTheRunLeavesNoTemporary) {
    TempFolder dir;
    dir.write("add.suite", "1\t*\n");
    std::filesystem::create_directory(dir.path() + "/out");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--trace", "out/t.jsonl", Example("palindrome.mt")},
          std::vector<std::string>{"--suite", "add.suite", "--report-dir", "out", Example("palindrome.mt")}}) {
        SCOPED_TRACE(args.front());
        ChildLimits limits;
        limits.fileSize = 64;
        limits.fileSizeSignal = true;
        const RunResult run = RunInChild(args, dir.path(), limits);
        EXPECT_EQ(run.signal, SIGXFSZ) << run.err;
        EXPECT_EQ(FolderNames(dir.path() + "/out"), std::vector<std::string>{});
    }
}

// A temporary whose process is gone (killed where no handler runs) is
// removed by the next write into its folder; a living process's, and any
// other hidden file, is left alone.
TEST(RunnerOutputFiles, AWriteRemovesTemporariesLeftByProcessesThatAreGone) {
    TempFolder dir;
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string living = ".t.jsonl.turing-run-" + std::to_string(getpid()) + "-a1b2c3";
    const std::string notOurs = ".t.jsonl.other-" + std::to_string(gone) + "-a1b2c3";
    for (const std::string& name : {".t.jsonl.turing-run-" + std::to_string(gone) + "-a1b2c3",
                                    ".p.png.turing-run-" + std::to_string(gone) + "-zzzzzz", living, notOurs})
        dir.write(name, "older");
    const RunResult run = RunTuring({"--trace", "t.jsonl", Example("palindrome.mt")}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{notOurs, living, "t.jsonl"}));
}

// An output that names an input of the run, however it is spelled, or the
// file another output names, is refused before anything runs.
TEST(RunnerOutputFiles, AnOutputNamingAnInputOrAnotherOutputIsRefusedBeforeTheRun) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string input = "' would be replaced: it is an input of this run; nothing was run\n";
    const Case cases[] = {
        {{"--trace", "a.mt", "a.mt"}, "--trace 'a.mt" + input},
        {{"--png", "./a.mt", "a.mt"}, "--png './a.mt" + input},
        {{"--trace", "link.mt", "a.mt"}, "--trace 'link.mt" + input},
        {{"--diagram", "b.dot", "a.mt", "load:b.dot"}, "--diagram 'b.dot" + input},
        {{"--trace", "new", "--png", "./new", "a.mt"}, "--trace and --png name one file, './new'; nothing was run\n"},
        {{"--trace", "b.dot", "--diagram", "b.dot", "a.mt"}, "--trace and --diagram name one file, 'b.dot'"},
        {{"--configurations", "a.mt.txt", "--trace", "./a.mt.txt", "a.mt"},
         "--trace and --configurations name one file, 'a.mt.txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        TempFolder dir;
        const std::string program = ReadFile(Example("palindrome.mt"));
        dir.write("a.mt", program);
        dir.write("b.dot", "older");
        std::filesystem::create_symlink("a.mt", dir.path() + "/link.mt");
        const RunResult run = RunTuring(c.args, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("turing-run: " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(dir.path() + "/a.mt"), program);
        EXPECT_EQ(ReadFile(dir.path() + "/b.dot"), "older");
        EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"a.mt", "b.dot", "link.mt"}));
    }
}

// `turing-run --json a.mt >> a.mt`, and the same with a suite.
TEST(RunnerOutputFiles, AStandardOutputAppendedToAnInputIsRefused) {
    TempFolder dir;
    const std::string program = ReadFile(Example("palindrome.mt"));
    dir.write("s.suite", "1\t*\n");
    for (const auto& [args, input] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{{{"--json", "a.mt"}, "a.mt"},
                                                                       {{"--suite", "s.suite", "a.mt"}, "a.mt"},
                                                                       {{"--suite", "s.suite", "a.mt"}, "s.suite"}}) {
        SCOPED_TRACE(args.front() + " >> " + input);
        dir.write("a.mt", program);
        const std::string before = ReadFile(dir.path() + "/" + input);
        ChildLimits limits;
        limits.stdoutAppend = dir.path() + "/" + input;
        const RunResult run = RunInChild(args, dir.path(), limits);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("turing-run: the standard output goes to an input of this run"), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFile(dir.path() + "/" + input), before);
    }
}

// A report whose name is that of a program being graded does not replace it.
TEST(RunnerOutputFiles, AReportNeverReplacesAProgramBeingGraded) {
    TempFolder dir;
    dir.write("s.suite", "1\t*\n");
    std::filesystem::create_directory(dir.path() + "/class");
    const std::string program = ReadFile(Example("palindrome.mt"));
    dir.write("class/x.mt", program);
    dir.write("class/x.mt.txt", program);
    const RunResult run = RunTuring({"--suite", "s.suite", "--report-dir", "class", "class"}, dir.path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(ReadFile(dir.path() + "/class/x.mt.txt"), program);
    EXPECT_EQ(FolderNames(dir.path() + "/class"), (std::vector<std::string>{"x.mt", "x.mt.txt"}));
}

// A read-only file is not replaced, though renaming over it in a writable
// folder would work; an open for writing decides, as for any program.
TEST(RunnerOutputFiles, AFileTheUserCouldNotWriteIsNotReplaced) {
    TempFolder dir;
    chmod(dir.path().c_str(), 0777);
    dir.write("a.mt", ReadFile(Example("palindrome.mt")));
    chmod(dir.write("ref.mt", "the teacher's reference").c_str(), 0444);
    ChildLimits ordinary;
    ordinary.ordinaryUser = true;
    for (const char* option : {"--trace", "--png"}) {
        SCOPED_TRACE(option);
        const RunResult run = RunInChild({option, "ref.mt", "a.mt"}, dir.path(), ordinary);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(std::string("turing-run: ") + option + " 'ref.mt' would be replaced: Permission denied"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFile(dir.path() + "/ref.mt"), "the teacher's reference");
        EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"a.mt", "ref.mt"}));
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

// Whatever goes to the standard output, a full disk or a pipe nobody reads
// (`| head -0`) under it is an error, told and ended with status 2.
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
        for (const bool closedPipe : {false, true}) {
            ChildLimits limits;
            limits.stdoutFull = !closedPipe;
            limits.stdoutClosedPipe = closedPipe;
            const RunResult run = RunInChild(args, dir.path(), limits);
            EXPECT_EQ(run.status, 2) << closedPipe;
            const std::string reason = closedPipe ? "Broken pipe" : "No space left on device";
            EXPECT_NE(run.err.find("turing-run: cannot write the standard output: " + reason + "\n"), std::string::npos)
                << run.err;
        }
    }
}

}  // namespace
}  // namespace turing::testing
