#pragma once

#include <string>
#include <vector>

namespace turing::files {

// The files a run reads, so that no output of the same run replaces one.
// Files are told apart by device and inode, so "a.mt", "./a.mt" and a link to
// it are one file. Only regular files are noted; safe to call from threads.
void NoteInput(const std::string& path);

// Why writing `path` as an output would be wrong, empty when it is fine: it is
// a regular file that is an input of this run, or one that an open for
// writing would refuse (a read-only file, though renaming over it works).
std::string OutputRefusal(const std::string& path);

// An output named by an option, checked before anything runs.
struct NamedOutput {
    std::string option;  // "--trace"
    std::string path;
};

// The first problem among the outputs: one refused by OutputRefusal, or two
// options naming one file; empty when there is none. The message names the
// options and the file, as the user typed them (escaped for a terminal).
std::string OutputsProblem(const std::vector<NamedOutput>& outputs);

// The standard output when it is a regular file that is an input of this
// run (`>> a.mt`): the message saying so, else empty.
std::string StandardOutputProblem();

}  // namespace turing::files
