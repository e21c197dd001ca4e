#include "ui/CommandLine.h"

#include "core/StartupBanner.h"

namespace turing {

const char* const kWindowUsage =
    "usage: turing [FILE]\n"
    "       turing --help | --version\n"
    "\n"
    "Opens the window, loads FILE (prg1.mt in the current folder when none is\n"
    "given) and runs it at once, one step per tick. A file that cannot be\n"
    "loaded is told in an error box, and the window opens with a standing\n"
    "machine.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n"
    "\n"
    "Exit status: 0 when the window is closed; 2 when there is no display to\n"
    "show it on or the command line is wrong.\n";

WindowCommand ParseWindowCommand(const std::vector<std::string>& args) {
    using Action = WindowCommand::Action;
    WindowCommand command{Action::Open, std::string(kStartupProgram), {}};
    const auto answer = [&command](Action action, std::string problem = {}) {
        command.action = action;
        command.problem = std::move(problem);
        return command;
    };
    bool options = true;
    bool fileGiven = false;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            return answer(Action::Help);
        } else if (options && arg == "--version") {
            return answer(Action::Version);
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            return answer(Action::Usage, "unknown option '" + arg + "'");
        } else if (fileGiven) {
            return answer(Action::Usage, "more than one FILE given");
        } else {
            command.startupProgram = arg;
            fileGiven = true;
        }
    }
    return command;
}

}  // namespace turing
