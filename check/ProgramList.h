#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "check/SubmissionLayout.h"

namespace turing::check {

// One program named on the command line or found in a folder named there,
// or in a submission: a folder in a folder named there, holding one student's
// program file. A folder that cannot be listed, or a submission without
// exactly one program file, stands in the list as itself with the reason, so
// it fails as one program instead of ending the whole run or going unseen.
struct ProgramEntry {
    std::string path;
    std::string problem;     // why `path` cannot be graded, as a load error says it; empty for a program
    std::string submission;  // the submission folder's name, for a program found in one
    Student student;         // as the download's names tell it; Layout::None when they do not
    std::string note;        // said beside its row: a file graded though its name is no program's
};

// A file or folder left out of a listing, and why.
struct SkippedEntry {
    std::string path;
    std::string why;
};

struct ProgramList {
    std::vector<ProgramEntry> programs;
    std::vector<SkippedEntry> skipped;  // each named once, in the order met
    // A folder named that holds no program file, said as a sentence; the
    // listing stopped there and nothing should be run.
    std::string emptyFolder;
};

// "skipped PATH (why)", the name shown as ShownName shows it.
std::string SkippedText(const SkippedEntry& entry);

// Names ending in .mt in any case, or .mt.txt as a text editor saves them.
bool IsProgramFileName(std::string_view name);

// The programs named by `args`: files as given, each folder as its program
// files and submissions sorted by name as people sort them (NameBefore);
// every other file and hidden folder is named once in `skipped`, and so are
// the files an operating system or an archiver adds (LeftoverReason) and a
// student's earlier attempts, which a later one of the same key supersedes.
// A file that carries a student's key but not a program's name, or a
// student's folder whose one file is such, is graded with a note when it
// loads as a program, and is a row saying why when it does not.
ProgramList ListPrograms(const std::vector<std::string>& args);

}  // namespace turing::check
