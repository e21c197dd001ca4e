#include "RunnerOptions.h"

#include <charconv>

namespace turing::runner {

const char* const kUsageText =
    "Usage: turing-run [OPTIONS] PROGRAM [EVENT ...]\n"
    "\n"
    "Runs a Turing machine program file without a window. It performs the\n"
    "window's start-up with PROGRAM in place of prg1.mt (banner, load, Run),\n"
    "then either ticks until the machine stands idle (no EVENTs) or replays the\n"
    "EVENTs in order.\n"
    "\n"
    "Options:\n"
    "  --json          print the machine, labels, rule list, load errors and tick\n"
    "                  count as one JSON object instead of the summary\n"
    "                    turing-run --json examples/binary-increment.mt\n"
    "  --max-ticks N   without EVENTs, stop after N ticks (default 1000000000);\n"
    "                  a machine still running then is reported as \"did not halt\"\n"
    "                  in the summary and the exit status stays 0\n"
    "                    turing-run --max-ticks 5000 examples/bb.mt\n"
    "  --help          show this text\n"
    "\n"
    "Events:\n"
    "  tick, tick:N    one or N timer ticks\n"
    "  run, pause, next, halt\n"
    "                  the buttons Run, Pause, Next, Halt\n"
    "  left, right     the buttons MOVE Left, MOVE Rigth\n"
    "  load:FILE       load a program file, as the load button does\n"
    "    turing-run --json examples/unary-adder.mt tick:8 pause\n"
    "\n"
    "Exit status: 0 done, 1 a program load failed (the message goes to stderr\n"
    "as the error box shows it; the run goes on as the window would), 2 bad usage.\n";

namespace {

uint64_t ParseCount(const std::string& text, const std::string& what) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw UsageError(what + " needs a whole number, not '" + text + "'");
    return value;
}

}  // namespace

Event ParseEvent(const std::string& word) {
    using Kind = Event::Kind;
    static const std::pair<const char*, Kind> kPlain[] = {
        {"tick", Kind::Tick}, {"run", Kind::Run},   {"pause", Kind::Pause}, {"next", Kind::Next},
        {"halt", Kind::Halt}, {"left", Kind::Left}, {"right", Kind::Right},
    };
    for (const auto& [name, kind] : kPlain)
        if (word == name) return Event{kind, 1, {}};
    if (word.starts_with("tick:")) return Event{Kind::Tick, ParseCount(word.substr(5), "tick:N"), {}};
    if (word.starts_with("load:")) {
        Event event{Kind::Load, 0, word.substr(5)};
        return event;
    }
    throw UsageError("unknown event '" + word + "'");
}

RunnerOptions ParseOptions(const std::vector<std::string>& args) {
    RunnerOptions options;
    bool haveProgram = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (haveProgram) {
            options.events.push_back(ParseEvent(arg));
            continue;
        }
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--max-ticks") {
            options.maxTicks = ParseCount(value(), "--max-ticks");
        } else if (arg == "--") {
            if (i + 1 >= args.size()) throw UsageError("no program file given");
            options.program = args[++i];
            haveProgram = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            throw UsageError("unknown option '" + arg + "'");
        } else {
            options.program = arg;
            haveProgram = true;
        }
    }
    if (!haveProgram && !options.help) throw UsageError("no program file given");
    return options;
}

}  // namespace turing::runner
