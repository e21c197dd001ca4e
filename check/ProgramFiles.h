#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
};

// A folder named on the command line that holds no program file.
class EmptyFolder : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names ending in .mt in any case, or .mt.txt as a text editor saves them.
bool IsProgramFileName(std::string_view name);

// The programs named by `args`: files as given, each folder as its program
// files and submissions sorted by name as people sort them (NameBefore);
// every other file and hidden folder is named once on `skipped`.
// Throws EmptyFolder.
std::vector<ProgramEntry> ListPrograms(const std::vector<std::string>& args, std::ostream& skipped);

}  // namespace turing::check
