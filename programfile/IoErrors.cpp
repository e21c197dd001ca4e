#include "programfile/IoErrors.h"

#include <sys/stat.h>

#include <cerrno>

namespace turing {

namespace {

std::string NumberedMessage(int code) { return "I/O error " + std::to_string(code); }

// "dir/name" -> "dir", "/name" -> "/", "name" -> ".".
std::string ParentFolder(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fileName.substr(0, slash);
}

// stat follows symbolic links, so a link to a folder counts; a path that cannot be examined counts
// as no folder.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

LoadError IoFailure(int code) {
    switch (code) {
    case kFileNotFound: return LoadError(LoadFailure::Io, "File not found", code);
    case kInvalidFilename: return LoadError(LoadFailure::Io, "Invalid filename", code);
    case kTooManyOpenFiles: return LoadError(LoadFailure::Io, "Too many open files", code);
    case kFileAccessDenied: return LoadError(LoadFailure::Io, "File access denied", code);
    case kInvalidNumericInput: return LoadError(LoadFailure::InvalidNumber, "Invalid numeric input", code);
    default: return LoadError(LoadFailure::Io, NumberedMessage(code), code);
    }
}

LoadError SystemFailure(int error, const std::string& fileName) {
    switch (error) {
    case ENOENT: return IoFailure(IsFolder(ParentFolder(fileName)) ? kFileNotFound : kInvalidFilename);
    case ENOTDIR: return IoFailure(kInvalidFilename);
    case EMFILE:
    case ENFILE: return IoFailure(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR: return IoFailure(kFileAccessDenied);
    // Not through the code table: a system error number that happens to equal
    // 106 must not read as "Invalid numeric input".
    default: return LoadError(LoadFailure::Io, NumberedMessage(error), error);
    }
}

LoadError InvalidNumericInput() { return IoFailure(kInvalidNumericInput); }

LoadError RangeCheckError() { return LoadError(LoadFailure::RangeCheck, "Range check error"); }

LoadError LineFeedLineEnds() {
    return LoadError(LoadFailure::LineFeedLineEnds, "Lines end in LF; program files need CR LF or CR line ends");
}

LoadError EndsBeforeRuleCount() {
    return LoadError(LoadFailure::EndsBeforeRuleCount, "Program file ends before its rule count");
}

LoadError OutOfMemory() { return LoadError(LoadFailure::OutOfMemory, "Out of memory"); }

}  // namespace turing
