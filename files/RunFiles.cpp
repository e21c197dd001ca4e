/*
 * Keeps a process-wide set of device and inode pairs for the regular files a run reads, and checks
 * outputs against it. NoteInput fills the set and the other public functions query it, so a check
 * sees just the inputs noted before it. Each check asks the file system afresh and answers with a
 * message, where an empty string means no objection.
 */
#include "files/RunFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "text/ShownName.h"

namespace turing::files {

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::mutex inputsGuard;
std::set<FileId> inputs;

// stat follows links, so a link and its target give one id. A missing path, a folder or a device
// gives nullopt, which callers take as nothing to protect.
std::optional<FileId> RegularFileId(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

bool IsInput(const FileId& id) {
    const std::lock_guard lock(inputsGuard);
    return inputs.count(id) > 0;
}

// What names the file an output would become: the file itself when it
// exists, else its folder and its name in it. Empty for a device or a pipe,
// which two outputs may share.
std::optional<std::pair<FileId, std::string>> OutputKey(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return S_ISREG(info.st_mode) ? std::optional(std::pair{FileId{info.st_dev, info.st_ino}, std::string()})
                                     : std::nullopt;
    const auto slash = path.rfind('/');
    // "out/a.txt" is keyed by the id of "out" and the name "a.txt"; a bare "a.txt" uses ".", and
    // "/a.txt" needs "/" because its folder part would be empty.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(folder.c_str(), &info) != 0) return std::nullopt;
    return std::pair{FileId{info.st_dev, info.st_ino}, slash == std::string::npos ? path : path.substr(slash + 1)};
}

}  // namespace

void NoteInput(const std::string& path) {
    if (const auto id = RegularFileId(path)) {
        // The file is looked up before the lock is taken, so a slow stat does not hold up other
        // threads.
        const std::lock_guard lock(inputsGuard);
        inputs.insert(*id);
    }
}

std::string OutputRefusal(const std::string& path) {
    const auto id = RegularFileId(path);
    if (!id) return {};
    if (IsInput(*id)) return "it is an input of this run";
    // Opened as a plain write would open it, without truncating it.
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    return {};
}

std::string OutputsProblem(const std::vector<NamedOutput>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedOutput& output = outputs[i];
        if (const std::string refusal = OutputRefusal(output.path); !refusal.empty())
            return output.option + " '" + text::ShownName(output.path) + "' would be replaced: " + refusal;
        const auto key = OutputKey(output.path);
        // Without a key the loop ends at once. Otherwise the output is compared with the earlier
        // ones, so each pair is checked once.
        for (std::size_t j = 0; key && j < i; ++j)
            if (OutputKey(outputs[j].path) == key)
                return outputs[j].option + " and " + output.option + " name one file, '" +
                       text::ShownName(output.path) + "'";
    }
    return {};
}

std::string StandardOutputProblem() {
    struct stat info {};
    // The descriptor is asked directly, since a redirection leaves no path to look up.
    if (fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode) || !IsInput({info.st_dev, info.st_ino})) return {};
    return "the standard output goes to an input of this run";
}

}  // namespace turing::files
