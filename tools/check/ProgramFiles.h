#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace turing::runner {

// One program named on the command line or found in a folder named there.
// A folder that cannot be listed stands in the list as itself, with the
// reason, so it fails as one program instead of ending the whole run.
struct ProgramEntry {
    std::string path;
    std::string unlisted;  // why the folder `path` could not be listed; empty for a program
};

// A folder named on the command line that holds no *.mt file.
class EmptyFolder : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The programs named by `args`: files as given, each folder as its *.mt files
// sorted by name. Throws EmptyFolder.
std::vector<ProgramEntry> ListPrograms(const std::vector<std::string>& args);

// The finding text of a folder that could not be listed.
std::string UnlistedFolderError(const std::string& reason);

}  // namespace turing::runner
