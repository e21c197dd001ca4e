#pragma once

#include <string>
#include <vector>

namespace turing {

// What the window program was asked on its command line: turing [FILE],
// --help or --version. The toolkit's own options are not among them.
struct WindowCommand {
    enum class Action { Open, Help, Version, Usage } action = Action::Open;
    std::string startupProgram;  // the file loaded at start: FILE, or prg1.mt
    std::string problem;         // for Usage: what is wrong
};

WindowCommand ParseWindowCommand(const std::vector<std::string>& args);

// The --help text, for standard output.
extern const char* const kWindowUsage;

}  // namespace turing
