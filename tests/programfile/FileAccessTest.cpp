/*
 * Gives the loader names that cannot be opened or read and checks the message, the error code and
 * that the program loaded before stays untouched. SetUp loads a worked example and keeps copies of
 * its tape and rule list, which expectFailure compares after a refused load, before asking
 * ReadProgramFile for the same refusal. Some tests change settings of the whole process, such as
 * the working folder or the descriptor limit, and put them back before checking results. The
 * permission test gives up its rights in a child process instead, since they cannot be regained.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "programfile/FileContents.h"
#include "tests/programfile/LoaderFixture.h"

namespace turing::testing {
namespace {

// A failure to open changes nothing: the machine keeps the program it had.
class FileAccessTest : public LoaderTest {
protected:
    void SetUp() override {
        loadOk(kWorkedExample);
        before = machine.Tape.str();
        beforeList = view.ruleList();
    }

    void expectFailure(const std::string& fileName, const std::string& message, int code) {
        SCOPED_TRACE(fileName);
        const auto error = loadFile(fileName);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->what(), message);
        EXPECT_EQ(error->code(), code);
        EXPECT_EQ(machine.Tape.view(), before);
        EXPECT_EQ(machine.RuleCount, 2);
        EXPECT_EQ(machine.HeadPos, 0);
        EXPECT_EQ(view.ruleList(), beforeList);
        // The whole-file read has to refuse the name with the same message and code; returning at
        // all counts as a failure.
        try {
            ReadProgramFile(fileName);
            ADD_FAILURE() << "read";
        } catch (const LoadError& read) {
            EXPECT_EQ(read.what(), message);
            EXPECT_EQ(read.code(), code);
        }
    }

    std::string before;
    std::vector<std::string> beforeList;
};

TEST_F(FileAccessTest, NamesThatDoNotLeadToAReadableFile) {
    const std::string fifo = files.path() + "/pipe";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // refusal must come without that wait.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string plain = files.write("plain.mt", kWorkedExample);

    struct Case {
        std::string name;
        std::string message;
        int code;
    };
    // A plain file used as a folder gives the same error as a missing folder. The last name is
    // built with its length, 7, because a plain literal would end at the zero byte and become
    // "prg".
    const std::vector<Case> cases = {
        {files.path() + "/missing.mt", "File not found", 2},
        {files.path() + "/missing/prg.mt", "Invalid filename", 3},
        {plain + "/prg.mt", "Invalid filename", 3},
        {files.path(), "File access denied", 5},
        {fifo, "File access denied", 5},
        {"/dev/null", "File access denied", 5},
        {"", "I/O error 6", 6},
        {std::string("prg\0.mt", 7), "I/O error 22", 22},
    };
    for (const Case& c : cases) expectFailure(c.name, c.message, c.code);
}

TEST_F(FileAccessTest, RelativeNameIsLookedUpInTheWorkingFolder) {
    files.write("relative.mt", "t\r\nxy\r\n\r\n1\r\n0\r\n");
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(files.path().c_str()), 0);
    const auto found = loadFile("relative.mt");
    const auto missing = loadFile("absent.mt");
    // Going back comes before the checks: a failing ASSERT leaves the test at once and would
    // strand later tests in the temporary folder.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_FALSE(found);
    // The loaded tape has two blanks in front of the text and 25 behind it, 29 cells for "xy".
    EXPECT_EQ(machine.Tape.view(), "^^xy" + Blanks(25));
    ASSERT_TRUE(missing);
    EXPECT_STREQ(missing->what(), "File not found");
}

// Runs in a child process, as an ordinary user when started as root (root
// reads every file): exits with 0 when the load and the whole-file read
// were refused with code 5.
[[noreturn]] void LoadAsOrdinaryUser(const std::string& name) {
    constexpr uid_t kNobody = 65534;
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 3 tells a failed switch from a wrong load result.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const auto denied = [](const LoadError& error) {
        return std::string(error.what()) == "File access denied" && error.code() == 5;
    };
    Machine machine;
    try {
        LoadProgram(machine, name);
        _exit(2);
    } catch (const LoadError& error) {
        if (!denied(error)) _exit(1);
    }
    try {
        ReadProgramFile(name);
    } catch (const LoadError& error) {
        _exit(denied(error) ? 0 : 1);
    }
    _exit(2);
}

TEST_F(FileAccessTest, UnreadableFileIsDenied) {
    const std::string locked = files.write("locked.mt", kWorkedExample);
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // Others may pass through the folder but not list it, so the refusal comes from the file's own
    // mode 0 and not from the folder.
    ASSERT_EQ(chmod(files.path().c_str(), 0711), 0);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(LoadAsOrdinaryUser(locked), ::testing::ExitedWithCode(0), "");
}

TEST_F(FileAccessTest, NoFreeFileDescriptor) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer runtime itself needs free descriptors to check the error object";
#endif
    const std::string name = files.write("some.mt", kWorkedExample);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Only the soft limit drops to 0. The hard limit stays, so that the process may raise the soft
    // one again afterwards.
    const rlimit none{0, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const auto error = loadFile(name);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Too many open files");
    EXPECT_EQ(error->code(), 4);
}

// Every load closes its file, also when it fails halfway.
TEST_F(FileAccessTest, FileIsClosedAfterSuccessAndFailure) {
    const std::string good = files.write(kWorkedExample);
    // The to-state "x" is no number, so this load fails in its first rule, when the file is
    // already open.
    const std::string bad = files.write("t\r\nab\r\n\r\n1\r\n2\r\n1 a b x\r\n");
    // The lowest free descriptor, before and after the loads.
    const int probe = open("/dev/null", O_RDONLY);
    ASSERT_GE(probe, 0);
    close(probe);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(loadFile(good));
        EXPECT_TRUE(loadFile(bad));
    }
    // open returns the lowest free descriptor, so one left open by a load would hold the probe's
    // number and push this one higher.
    const int after = open("/dev/null", O_RDONLY);
    close(after);
    EXPECT_EQ(after, probe);
}

}  // namespace
}  // namespace turing::testing
