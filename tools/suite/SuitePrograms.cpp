#include "SuitePrograms.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "WholeFile.h"

namespace turing::runner {

namespace fs = std::filesystem;

const ProgramSource::Content& ProgramSource::content() {
    std::call_once(read_, [this] {
        if (!entry_.unlisted.empty()) {
            content_.failure = LoadFailed(entry_.path, LoadError(UnlistedFolderError(entry_.unlisted)));
            return;
        }
        try {
            content_.bytes = ReadProgramBytes(entry_.path);
        } catch (const LoadError& error) {
            content_.failure = LoadFailed(entry_.path, error);
        }
    });
    return content_;
}

ScratchProgram::ScratchProgram() {
    std::string pattern = (fs::temp_directory_path() / "turing-suite-XXXXXX").string();
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) throw std::runtime_error("cannot create a temporary file for the suite's tapes");
    path_ = pattern;
}

ScratchProgram::~ScratchProgram() {
    close(fd_);
    std::remove(path_.c_str());
}

const std::string& ScratchProgram::write(const std::string& bytes) {
    std::size_t done = 0;
    bool ok = ftruncate(fd_, 0) == 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok) throw std::runtime_error("cannot write a temporary file for the suite's tapes");
    return path_;
}

}  // namespace turing::runner
