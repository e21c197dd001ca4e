#include "tests/runner/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace turing::testing {

namespace {

constexpr unsigned kDeadlineSeconds = 20;
constexpr uid_t kNobody = 65534;

[[noreturn]] void ExecInChild(const std::vector<std::string>& args, const std::string& workDir,
                              const ChildLimits& limits, const std::string& outPath, const std::string& errPath) {
    const int in = open("/dev/null", O_RDONLY);
    int out = !limits.stdoutAppend.empty()
                  ? open(limits.stdoutAppend.c_str(), O_WRONLY | O_APPEND)
                  : open(limits.stdoutFull ? "/dev/full" : outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (int ends[2]; limits.stdoutClosedPipe && pipe(ends) == 0) {
        close(ends[0]);
        out = ends[1];
    }
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
    // Comes after the opens, so a relative stdoutAppend is resolved from the test's own folder and
    // not from workDir.
    if (chdir(workDir.c_str()) != 0) _exit(121);
    for (const auto& [name, value] : limits.environment) setenv(name.c_str(), value.c_str(), 1);
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group.
    if (limits.ordinaryUser && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(122);
    if (limits.stack != 0) {
        const rlimit stack{limits.stack, limits.stack};
        if (setrlimit(RLIMIT_STACK, &stack) != 0) _exit(123);
    }
    const rlimit noCore{0, 0};  // a signal that dumps core leaves no file in the folder watched
    if (setrlimit(RLIMIT_CORE, &noCore) != 0) _exit(127);
    const rlimit space{limits.addressSpace, limits.addressSpace};
    if (limits.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0) _exit(124);
    const rlimit fileSize{limits.fileSize, limits.fileSize};
    // An ignored signal stays ignored across exec, so a write past the limit fails with EFBIG
    // instead of ending the program.
    if (limits.fileSize != RLIM_INFINITY &&
        ((!limits.fileSizeSignal && signal(SIGXFSZ, SIG_IGN) == SIG_ERR) || setrlimit(RLIMIT_FSIZE, &fileSize) != 0))
        _exit(126);
    std::vector<char*> argv{const_cast<char*>(TURING_RUN_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    alarm(kDeadlineSeconds);  // survives the exec: its signal ends a run that hangs
    execv(TURING_RUN_PATH, argv.data());
    _exit(125);
}

}  // namespace

RunResult RunInChild(const std::vector<std::string>& args, const std::string& workDir, const ChildLimits& limits) {
    const TempFolder dir;
    const std::string outPath = dir.path() + "/stdout";
    const std::string errPath = dir.path() + "/stderr";
    const pid_t pid = fork();
    if (pid == 0) ExecInChild(args, workDir, limits, outPath, errPath);
    if (limits.killAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(limits.killAfterMs));
        if (limits.beforeKill) limits.beforeKill();
        kill(pid, limits.killSignal);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    if (WIFSIGNALED(raw) && WTERMSIG(raw) == SIGALRM) result.err += "<killed after the deadline>";
    return result;
}

}  // namespace turing::testing
