// Hostile program files: each has one clear outcome, and under the sanitizers
// nothing is read outside any buffer.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "programfile/FileContents.h"
#include "tests/programfile/LoadOutcome.h"
#include "tests/programfile/LoaderFixture.h"

namespace turing::testing {
namespace {

constexpr char kEndMark = 26;

std::string Program(std::string_view tape, std::string_view counts, std::string_view rules) {
    return "title\r\n" + std::string(tape) + "\r\n\r\n" + std::string(counts) + std::string(rules);
}

// Bytes from a fixed seed, with CR and the end mark replaced so that the
// whole run stays on one line.
std::string OneLineOfRandomBytes(std::size_t n) {
    std::mt19937 random(5);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
        // LF may stay, since it does not end a line for the loader.
        if (c == '\r' || c == kEndMark) c = 'x';
    }
    return bytes;
}

class HostileFilesTest : public LoaderTest {};

TEST_F(HostileFilesTest, ContentWithOneClearOutcome) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != kEndMark) allBytes.push_back(static_cast<char>(b));
    const std::string randomLine = OneLineOfRandomBytes(10'000'000);

    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // nullptr: loads
        std::function<void(const Machine&, const DrawingRecord&)> check;
    };
    const std::vector<Case> cases = {
        {"a count of 2147483647 with one rule", Program("ab", "1\r\n2147483647\r\n", "1 a b 1\r\n"),
         "Range check error",
         [](const Machine& m, const DrawingRecord&) {
             EXPECT_EQ(m.Rules.size(), 0u);  // nothing allocated from the count
             EXPECT_EQ(m.RuleCount, 2147483647);
         }},
        {"32767 rules announced, none written", Program("ab", "1\r\n32767\r\n", ""), nullptr,
         [](const Machine& m, const DrawingRecord& v) {
             ASSERT_EQ(m.Rules.size(), 32768u);
             EXPECT_EQ(m.Rules[32767], (TRule{0, kEndMark, kEndMark, 0}));
             EXPECT_EQ(v.ruleList().size(), 32767u);
         }},
        {"a 33-character count: its first 32 characters are the number",
         Program("ab", "1\r\n000000000000000000000000000000001\r\n", "1 a b 1\r\n"), nullptr,
         [](const Machine& m, const DrawingRecord&) { EXPECT_EQ(m.RuleCount, 0); }},
        {"a 33-character count whose first 32 characters overflow",
         Program("ab", "1\r\n100000000000000000000000000000000\r\n", ""), "Invalid numeric input", nullptr},
        {"a 10 MB line of random bytes as the tape", Program(randomLine, "1\r\n0\r\n", ""), nullptr,
         [&randomLine](const Machine& m, const DrawingRecord&) {
             ASSERT_EQ(m.Tape.size(), randomLine.size() + 27);
             EXPECT_TRUE(m.Tape.view().substr(2, randomLine.size()) == randomLine);
         }},
        {"every byte a tape line can hold, and bytes 255 and 0 in a rule",
         Program(allBytes, "1\r\n1\r\n", std::string("1 \xFF \x00 2\r\n", 9)), nullptr,
         [&allBytes](const Machine& m, const DrawingRecord&) {
             EXPECT_EQ(m.Tape.view().substr(2, allBytes.size()), allBytes);
             EXPECT_EQ(m.Rules[1], (TRule{1, '\0', '\xFF', 2}));
         }},
        {"an empty file", "", "Program file ends before its rule count",
         [](const Machine& m, const DrawingRecord&) {
             EXPECT_EQ(m.Tape.view(), "");
             EXPECT_EQ(m.RuleCount, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        machine = Machine();
        machine.View = &view;
        machine.TapeCounter = 50;
        view = DrawingRecord();
        view.keepDrawnTapes = false;
        const auto error = load(c.bytes);
        if (c.error) {
            ASSERT_TRUE(error);
            EXPECT_STREQ(error->what(), c.error);
        } else {
            ASSERT_FALSE(error) << error->what();
        }
        if (c.check) c.check(machine, view);
    }
}

TEST_F(HostileFilesTest, TenMegabytesOfRandomBytesLoadOrFailWithAKnownMessage) {
    std::mt19937 random(11);
    std::string bytes(10'000'000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    const auto error = load(bytes);
    // Both outcomes are accepted, but with the fixed seed it is the same one on each run. Any
    // message other than these two fails the test.
    if (error) {
        const std::string message = error->what();
        EXPECT_TRUE(message == "Invalid numeric input" || message == "Range check error") << message;
    }
}

TEST_F(HostileFilesTest, EndMarkAnywhereReadsLikeTheFileEndingThere) {
    const std::string file = std::string(kWorkedExample) + "2 x\tL -5 3 ^ ^ 0\r\ntrailing text";
    // The last round puts the mark behind the final byte, where the cut file is the whole file.
    for (std::size_t at = 0; at <= file.size(); ++at) {
        SCOPED_TRACE("end mark at offset " + std::to_string(at));
        std::string marked = file;
        marked.insert(at, 1, kEndMark);
        const std::string markedFile = files.write(marked);
        const std::string cutFile = files.write(file.substr(0, at));
        // Only the machines are compared. The callbacks leave the trace unused, and the places of
        // errors are not checked here.
        ExpectSameMachine(LoadOutcomeOf([&](Machine& m, LoadTrace&) { LoadProgram(m, markedFile); }, false),
                          LoadOutcomeOf([&](Machine& m, LoadTrace&) { LoadProgram(m, cutFile); }, false));
    }
}

// Runs `open` in a child process with a deadline, so one that blocks fails
// the test instead of hanging it. The outcome is "opened", the error
// message, or "blocked".
std::string OutcomeInChild(const std::function<void()>& open) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        // The child only writes and the parent only reads, so each closes the end it does not use.
        close(ends[0]);
        std::string outcome = "opened";
        try {
            open();
        } catch (const LoadError& e) {
            outcome = e.what();
        } catch (const std::exception& e) {
            // The prefix keeps an exception of another type from matching an expected message.
            outcome = std::string("unexpected exception: ") + e.what();
        }
        (void)!write(ends[1], outcome.data(), outcome.size());
        // Leaves without returning, or the child would go on as a second copy of the test run;
        // _exit also skips the exit handlers inherited from the parent.
        _exit(0);
    }
    // Without this the read loop below would never see the end of the pipe, as the parent itself
    // would still hold a writing end.
    close(ends[1]);
    pollfd ready{ends[0], POLLIN, 0};
    std::string outcome;
    // Waits up to ten seconds. A child that dies without writing also wakes poll, by closing the
    // pipe, and then the outcome is empty.
    if (poll(&ready, 1, 10'000) == 1) {
        char text[256];
        for (ssize_t n; (n = read(ends[0], text, sizeof text)) > 0;) outcome.append(text, static_cast<std::size_t>(n));
    } else {
        // The kill makes sure that the waitpid below returns even when the child is stuck in open
        // or read.
        kill(pid, SIGKILL);
        outcome = "blocked";
    }
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return outcome;
}

TEST_F(HostileFilesTest, NamesOfWhatIsNoRegularFileAreRefusedAtOnce) {
    const std::string fifo = files.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToDevice = files.path() + "/zero.mt";
    ASSERT_EQ(symlink("/dev/zero", linkToDevice.c_str()), 0);

    struct Case {
        std::string name;
        const char* outcome;
    };
    const std::vector<Case> cases = {
        {fifo, "File access denied"},
        {"/dev/zero", "File access denied"},
        {"/dev/tty", "File access denied"},
        {linkToDevice, "File access denied"},
        {files.path(), "File access denied"},
        {files.path() + "/missing/prg.mt", "Invalid filename"},
        {files.path() + "/missing.mt", "File not found"},
        {"", "I/O error 6"},
    };
    // The whole-file read takes the loader's guards.
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeInChild([&c] {
                      Machine fresh;
                      LoadProgram(fresh, c.name);
                  }),
                  c.outcome)
            << "load " << c.name;
        EXPECT_EQ(OutcomeInChild([&c] { ReadProgramFile(c.name); }), c.outcome) << "read " << c.name;
    }
}

}  // namespace
}  // namespace turing::testing
