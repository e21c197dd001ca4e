#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace turing::web {

// One finding of the check, for the editor to show on its line.
struct Finding {
    uint64_t line = 0;    // 1-based; 0 when it has no place in the file
    uint64_t column = 0;  // 1-based, in bytes
    bool error = false;   // else a warning
    std::string text;     // as the check prints it after "error: " or "warning: "
};

// Checks the named file as `turing-run --check` does and returns its findings
// in the order the check prints them.
std::vector<Finding> CheckFile(const std::string& fileName);

}  // namespace turing::web
