#include "files/AtomicFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "files/RunFiles.h"
#include "text/ShownName.h"

namespace turing::files {

namespace {

// The temporary files being written, removed when a signal ends the process
// before they are complete; a slot holds a path of its own or null.
std::atomic<char*> pending[8];

void RemovePending(int signal) {
    for (std::atomic<char*>& slot : pending)
        if (const char* path = slot.load()) unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Every signal whose default action ends the process and that a handler can catch.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGQUIT,   SIGXCPU, SIGXFSZ, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGPOLL,   SIGSYS,  SIGTRAP, SIGABRT,
                                  SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGSTKFLT, SIGPWR};

void RemoveOnSignals() {
    static const bool installed = [] {
        std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
        for (const int signal : signals) {
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            // Ignored by whoever started us, or caught by a runtime (a sanitizer's): left so.
            if (action.sa_handler != SIG_DFL) continue;
            action.sa_handler = RemovePending;
            sigemptyset(&action.sa_mask);
            action.sa_flags = 0;
            sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

// A slot for the path, or null when all are taken (the file is then only
// removed on a failure or an exception).
std::atomic<char*>* Hold(const std::string& path) {
    RemoveOnSignals();
    char* copy = strdup(path.c_str());
    for (std::atomic<char*>& slot : pending) {
        char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, copy)) return &slot;
    }
    std::free(copy);
    return nullptr;
}

void Release(std::atomic<char*>*& slot) {
    if (!slot) return;
    std::free(slot->exchange(nullptr));
    slot = nullptr;
}

// The mode a plain open would have given the file.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Temporaries are named ".NAME.turing-run-PID-XXXXXX": one left by a process
// that no longer exists (killed where no handler runs) is removed by the next
// write into its folder.
constexpr std::string_view kTemporaryMark = ".turing-run-";

// The process that made a temporary by that name, or 0 for another name.
pid_t TemporaryOwner(std::string_view name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark == 0) return 0;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const auto dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || tail.size() - dash != 7 || dash > 9) return 0;
    pid_t pid = 0;
    for (const char c : tail.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Once per folder and process: a suite writes many reports into one.
void RemoveStaleTemporaries(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(guard);
        if (!swept.insert(folder).second) return;
    }
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name);
        if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) unlink((folder + entry->d_name).c_str());
    }
    closedir(dir);
}

}  // namespace

void ForgetTemporaries() {
    for (std::atomic<char*>& slot : pending) slot.store(nullptr);
}

AtomicFile::AtomicFile(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what)) {
    struct stat info {};
    const bool exists = stat(path_.c_str(), &info) == 0;
    if (exists && S_ISREG(info.st_mode)) {
        const std::string refusal = OutputRefusal(path_);
        if (!refusal.empty()) throw FileWriteError(message(refusal));
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) has nothing to replace: written as it is.
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) fail(errno);
        return;
    }
    // A link stays; the file it names is the one replaced.
    target_ = path_;
    if (char* real = realpath(path_.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
    }
    const auto slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    RemoveStaleTemporaries(folder);
    std::vector<char> pattern(folder.begin(), folder.end());
    const std::string tail = "." + name + std::string(kTemporaryMark) + std::to_string(getpid()) + "-XXXXXX";
    pattern.insert(pattern.end(), tail.begin(), tail.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0) fail(errno);
    temporary_ = pattern.data();
    held_ = Hold(temporary_);
    // A file replaced keeps its permissions; a new one gets those a plain open gives.
    if (fchmod(fd, exists ? info.st_mode & 07777 : CreationMode()) != 0 || !(file_ = fdopen(fd, "wb"))) {
        const int error = errno;
        if (!file_) close(fd);
        fail(error);
    }
}

AtomicFile::~AtomicFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    Release(held_);
}

void AtomicFile::fail(int error) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
    Release(held_);
    throw FileWriteError(message(std::strerror(error)));
}

std::string AtomicFile::message(const std::string& reason) const {
    return "cannot write " + what_ + " '" + text::ShownName(path_) + "': " + reason;
}

void AtomicFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(errno);
}

void AtomicFile::commit() {
    if (std::fflush(file_) != 0 || std::ferror(file_)) fail(errno ? errno : EIO);
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) fail(errno);
    if (temporary_.empty()) return;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    temporary_.clear();
    Release(held_);
}

}  // namespace turing::files
