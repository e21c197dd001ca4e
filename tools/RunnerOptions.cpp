#include "tools/RunnerOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include "pictures/Diagram.h"
#include "programfile/Reader.h"
#include "suite/SuiteFile.h"
#include "text/TypedToBytes.h"

namespace turing::tools {

using run::Event;
using suite::SuiteFormat;

namespace {

// std::from_chars skips no spaces, takes no plus sign and reports a value too large for Number as
// an error. The comparison of ptr with end refuses trailing text: "12" gives 12, while "12x" stops
// at the x and throws. For an unsigned Number "-1" throws too.
template <typename Number>
Number ParseNumber(const std::string& text, const std::string& what) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw UsageError(what + " needs a whole number, not '" + text + "'");
    return value;
}

// Line 2 of a program file cannot hold a CR or the end mark.
std::string TapeText(const std::string& text, const std::string& what) {
    if (text.find_first_of(std::string{kCarriageReturn, kEndMark}) != std::string::npos)
        throw UsageError(what + " cannot hold a carriage return or character 26");
    return text::TypedToBytes(text);
}

SuiteFormat ParseFormat(const std::string& name) {
    if (name == "text") return SuiteFormat::Text;
    if (name == "csv") return SuiteFormat::Csv;
    if (name == "json") return SuiteFormat::Json;
    if (name == "junit") return SuiteFormat::Junit;
    if (name == "gradescope") return SuiteFormat::Gradescope;
    if (name == "gradebook") return SuiteFormat::Gradebook;
    throw UsageError("--format is text, csv, json, junit, gradescope or gradebook, not '" + name + "'");
}

// A suite brings its own tapes and checks, and prints only its report.
// Options that shape or report one run of one program.
bool SingleRunOptionsGiven(const RunnerOptions& options) {
    return options.json || options.stats || options.tape || options.importNotation || !options.traceFile.empty() ||
           !options.configurationsFile.empty() || !options.pngFile.empty() || !options.diagramFile.empty() ||
           options.expect.any() || !options.seekLoops;
}

}  // namespace

Event ParseEvent(const std::string& word) {
    using Kind = Event::Kind;
    for (const auto& [name, kind] : run::kEventWords)
        if (word == name) return Event{kind, 1, {}};
    if (word.starts_with("tick:")) return Event{Kind::Tick, ParseNumber<uint64_t>(word.substr(5), "tick:N"), {}};
    if (word.starts_with("load:")) return Event{Kind::Load, 0, word.substr(5)};
    throw UsageError("unknown event '" + word + "'");
}

namespace {

constexpr const char* kUsageHead =
    "Usage: turing-run [OPTIONS] PROGRAM [EVENT ...]\n"
    "       turing-run --check PROGRAM ...\n"
    "       turing-run --suite SUITE [--max-ticks N] [--format F] [--jobs N] PROGRAM...\n"
    "       turing-run --import NOTATION > FILE.mt\n"
    "\n"
    "Runs a Turing machine program file without a window. It performs the\n"
    "window's start-up with PROGRAM in place of prg1.mt (banner, load, Run),\n"
    "then either ticks until the machine stands idle (no EVENTs) or replays the\n"
    "EVENTs in order, and prints a summary. Without EVENTs and without --json\n"
    "the run also stops when the machine is stuck: its next step would apply\n"
    "no rule, so it would only count steps for ever. Without EVENTs a long run\n"
    "is also watched for a loop (a configuration that comes back, or a walk\n"
    "over blank tape that only shifts); one found ends the run with a line\n"
    "\"loops: ...\" saying from which step and with what period. A machine\n"
    "that sweeps or counts for ever may instead be proven never to halt at\n"
    "the tick limit: \"loops: never halts: ...\" with the proof's evidence.\n"
    "Options go before the programs: the first word that is no option ends\n"
    "them, as -- does, and every word from there on is a PROGRAM or an EVENT,\n"
    "even one that starts with - (a file named --format=csv.mt is graded).\n";

constexpr const char* kUsageTail =
    "\n"
    "Events:\n"
    "  tick, tick:N      one or N timer ticks\n"
    "  run, pause, next, halt\n"
    "                    the buttons Run, Pause, Next, Halt\n"
    "  left, right       the buttons MOVE Left, MOVE Rigth\n"
    "  load:FILE         load a program file, as the load button does\n"
    "                      turing-run --json examples/unary-adder.mt tick:8 pause\n"
    "\n"
    "Exit status:\n"
    "  0  done (and every check passed)\n"
    "  1  a program load failed; its message goes to stderr as the error box\n"
    "     shows it, then FILE:LINE:COLUMN: error: with what was found there, and\n"
    "     the run goes on as the window's would; with --check: a file failed;\n"
    "     memory ran out (\"out of memory after N steps, tape of M cells\")\n"
    "     or drawing the diagram failed (Graphviz crashed)\n"
    "  2  bad usage, bad notation for --import, an output file or the\n"
    "     standard output that cannot be written (a closed pipe too), or an\n"
    "     output that would replace an input, another output or a file\n"
    "     that cannot be opened for writing (then nothing runs)\n"
    "  3  a check found something other than expected, or a halt where\n"
    "     --expect-no-halt forbids one\n"
    "  4  a halt was required and the machine did not halt (still running at\n"
    "     the tick limit, found to loop, or stopped by events)\n"
    "  5  a check was asked for and the machine got stuck: its next step would\n"
    "     apply no rule (\"stuck: state S reading 'C' has no rule\" on stderr)\n"
    "  With --suite: 0 every case of every program passed, 2 bad usage or a\n"
    "  bad suite, 3 any case failed.\n";

// Where the help's descriptions start, unless a group's longest option name
// pushes them further for the whole group.
constexpr std::size_t kHelpColumn = 20;

// What the command line says beyond the options themselves.
struct Parsed {
    RunnerOptions options;
    std::vector<std::string> words;  // PROGRAM and EVENTs, or the PROGRAMs
    bool formatGiven = false;
    // --steps, --from and --to, checked once all are read.
    std::optional<uint64_t> steps, from, to;
    bool haltGiven = false;
    bool noHaltGiven = false;
};

// Every option, declared once with its help: the help text is made from these.
void Declare(CLI::App& app, Parsed& parsed) {
    RunnerOptions& o = parsed.options;
    auto flag = [&app](const char* name, const char* group, bool& target, const char* help) {
        return app
            .add_flag_callback(
                name, [&target] { target = true; }, help)
            ->group(group);
    };
    auto value = [&app](const char* name, const char* group, const char* valueName, const std::string& help,
                        const std::function<void(const std::string&)>& take) {
        return app.add_option_function<std::string>(name, take, help)->group(group)->type_name(valueName);
    };

    flag("--check", "Checking files", o.check,
         "load each file as the window would, without running\n"
         "it, and print one line per finding as compilers do,\n"
         "FILE:LINE:COLUMN: error: ... or warning: ...; lines are\n"
         "counted as an editor shows them (CR LF, CR or LF);\n"
         "a folder stands for its *.mt and *.mt.txt files; a run\n"
         "or suite case that fails shows the findings that bear\n"
         "on it as check: lines\n"
         "  turing-run --check examples/*.mt")
        ->type_name("PROGRAM ...");

    const char* output = "Output";
    flag("--json", output, o.json,
         "print the machine, labels, rule list, load errors and tick\n"
         "count as one JSON object instead of the summary; its fields\n"
         "hold what the window's hold, so CallCount wraps past\n"
         "2147483647 where the summary's steps count on\n"
         "  turing-run --json examples/binary-increment.mt");
    flag("--stats", output, o.stats,
         "add how often each rule applied and which rules never\n"
         "did (to stderr with --json)\n"
         "  turing-run --stats examples/palindrome.mt");
    value("--trace", output, "FILE",
          "write one JSON line per step: step, tick, state before and\n"
          "after, HeadPos, symbol read, rule applied and its action\n"
          "  turing-run --trace run.jsonl examples/unary-adder.mt",
          [&o](const std::string& file) { o.traceFile = file; });
    value("--png", output, "FILE",
          "write a space-time picture: one row per step, one column\n"
          "per cell, each symbol in a colour of its own (the blank\n"
          "white, 1 dark, 0 light), the head outlined in red, a step\n"
          "axis and a legend; in a long run or on a wide tape a row\n"
          "or column stands for several, mixed into shades\n"
          "  turing-run --png bb4.png bb4.mt",
          [&o](const std::string& file) { o.pngFile = file; });
    value("--diagram", output, "FILE",
          "draw the program's state diagram after the run (with\n"
          "--stats also how often each rule applied); FILE ends in\n"
          ".svg, .png, .pdf (laid out by Graphviz) or .dot; a .png\n"
          "or .pdf is drawn up to 8000 pixels a side, larger\n"
          "diagrams only as .svg or .dot\n"
          "  turing-run --max-ticks 0 --diagram p.svg examples/palindrome.mt\n"
          "--trace, --configurations, --png and --diagram write\n"
          "only when PROGRAM loads, and whole or not at all: an\n"
          "older file of that name stays until the new one is\n"
          "complete; never over a file the run reads or another\n"
          "output",
          [&o](const std::string& file) {
              pictures::DiagramFormat format;
              if (!pictures::DiagramFormatOf(file, format))
                  throw UsageError("--diagram needs a file name ending in .svg, .png, .pdf or .dot");
              o.diagramFile = file;
          });

    const char* configurations = "Configurations (a run written down, a line per step)";
    value("--configurations", configurations, "FILE",
          "write the run as configurations, a line per step: the\n"
          "step, the tape's written part with the state before the\n"
          "head's cell ([q3]) and the rule the step applied; FILE\n"
          "ends in .txt (text), .csv or .tex (a LaTeX tabular,\n"
          "a longtable past 40 rows); the first 10000 steps unless\n"
          "--steps, --from or --to say which\n"
          "  turing-run --configurations run.tex examples/binary-increment.mt",
          [&o](const std::string& file) {
              if (!run::ConfigurationFormatOf(file, o.configurationsFormat))
                  throw UsageError("--configurations needs a file name ending in .txt, .csv or .tex");
              o.configurationsFile = file;
          });
    value("--steps", configurations, "N", "with --configurations: the first N steps",
          [&parsed](const std::string& text) { parsed.steps = ParseNumber<uint64_t>(text, "--steps"); });
    value("--from", configurations, "A",
          "with --configurations: from step A (to A + 9999 without\n"
          "--to)",
          [&parsed](const std::string& text) { parsed.from = ParseNumber<uint64_t>(text, "--from"); });
    value("--to", configurations, "B",
          "with --configurations: to step B (from 1 without --from)\n"
          "  turing-run --configurations c.csv --from 20 --to 40 bb.mt",
          [&parsed](const std::string& text) { parsed.to = ParseNumber<uint64_t>(text, "--to"); });

    const char* input = "Input and limits";
    value("--tape", input, "TEXT",
          "use TEXT as the tape instead of line 2 of PROGRAM\n"
          "  turing-run --tape 111 examples/binary-increment.mt",
          [&o](const std::string& text) { o.tape = TapeText(text, "--tape"); });
    value("--max-ticks", input, "N",
          "without EVENTs, stop after N ticks (default 1000000000);\n"
          "a machine still running then is reported as \"did not\n"
          "halt\" in the summary; the exit status stays 0 unless a\n"
          "check below was asked for; with a check the default\n"
          "is 10000000\n"
          "  turing-run --max-ticks 5000 examples/bb.mt",
          [&o](const std::string& text) {
              o.maxTicks = ParseNumber<uint64_t>(text, "--max-ticks");
              o.maxTicksGiven = true;
          });
    value("--loops", input, "on|off",
          "without EVENTs, watch the run for a loop and stop where\n"
          "one is proven (on, the default), or run to the limit\n"
          "whatever the machine does (off: to measure what the\n"
          "watching costs)\n"
          "  turing-run --loops=off --max-ticks 400000000 bench/programs/bb5.mt",
          [&o](const std::string& text) {
              if (text != "on" && text != "off") throw UsageError("--loops takes on or off, not '" + text + "'");
              o.seekLoops = text == "on";
          });
    value("--import", input, "NOTATION",
          "print a program file for a machine in the standard text\n"
          "notation (states A, B, ... separated by _, per symbol the\n"
          "digit to write, L or R, the next state; Z or - halts)\n"
          "  turing-run --import 1RB1LB_1LA1RZ > bb2.mt",
          [&o](const std::string& notation) { o.importNotation = notation; });

    const char* checks = "Checks (for grading)";
    value("--expect-tape", checks, "TEXT", "the tape must read TEXT, blanks at both ends ignored",
          [&o](const std::string& text) { o.expect.tape = TapeText(text, "--expect-tape"); });
    value("--expect-state", checks, "N", "the machine must end in state N",
          [&o](const std::string& text) { o.expect.state = ParseNumber<int32_t>(text, "--expect-state"); });
    value("--expect-head", checks, "C", "the head cell must hold the symbol C", [&o](const std::string& typed) {
        const std::string symbol = text::TypedToBytes(typed);
        if (symbol.size() != 1) throw UsageError("--expect-head needs one symbol, not '" + symbol + "'");
        o.expect.head = symbol[0];
    });
    value("--expect-at", checks, "WHERE",
          "the head must stand at WHERE of the written cells (the\n"
          "first to the last non-blank one): first, last, or N\n"
          "cells right of the first (0 is the first, -1 the blank\n"
          "left of it)",
          [&o](const std::string& text) {
              o.expect.at = run::ParseHeadPlace(text);
              if (!o.expect.at) throw UsageError("--expect-at takes first, last or a whole number, not '" + text + "'");
          });
    app.add_flag_callback(
           "--expect-halt",
           [&parsed] {
               parsed.options.expect.halting = run::Halting::Required;
               parsed.haltGiven = true;
           },
           "the machine must halt (reach state 0)\n"
           "  turing-run --tape 1011 --expect-tape 1100 --expect-halt student.mt\n"
           "Without EVENTs every check also requires a halt within\n"
           "--max-ticks, and a stuck machine fails at once.")
        ->group(checks);
    app.add_flag_callback(
           "--expect-no-halt",
           [&parsed] {
               parsed.options.expect.halting = run::Halting::Forbidden;
               parsed.noHaltGiven = true;
           },
           "the machine must not halt: still running at --max-ticks,\n"
           "or found to loop, as a suite's halt=no case; it takes no\n"
           "other check")
        ->group(checks);

    const char* suites = "Suites (a class's programs against many tapes)";
    // The checks on two lines, as they no longer fit on one of the help's width.
    const std::string checkList = suite::CaseChecksText();
    const std::size_t wrap = checkList.rfind(", ", 48);
    const std::string caseChecks =
        "checks " + checkList.substr(0, wrap + 1) + "\n" + checkList.substr(wrap + 2) + ";\n";
    value("--suite", suites, "SUITE",
          "run every case of SUITE on every PROGRAM (files, or\n"
          "folders: their *.mt and *.mt.txt files, and each\n"
          "subfolder as one student's submission) and print a\n"
          "row per program; SUITE holds a case per line, fields\n"
          "separated by tabs: input tape, expected tape or *, then\n" +
              caseChecks +
              "a case needs a halt, by default within 10000000 ticks\n"
              "(--max-ticks, ticks=), unless it says halt=no: then the\n"
              "machine must still run at the limit, or loop; at=WHERE\n"
              "is where the head stands, as --expect-at WHERE;\n"
              "visibility=V gives a case's test in --format gradescope\n"
              "its visibility: visible, hidden, after_due_date or\n"
              "after_published\n"
              "  turing-run --suite add1.suite submissions/",
          [&o](const std::string& suite) { o.suite = suite; });
    value("--format", suites, "F",
          "text (a table, then a line per failed case with its\n"
          "check: findings and the rerun: command), csv, json,\n"
          "junit (JUnit XML for CI servers), gradescope (an\n"
          "autograder's results.json) or gradebook (a row per\n"
          "student for Moodle's or Canvas's grade import)",
          [&parsed](const std::string& name) {
              parsed.options.suiteFormat = ParseFormat(name);
              parsed.formatGiven = true;
          });
    value("--report-dir", suites, "DIR",
          "also write a plain-text report per program into DIR,\n"
          "to hand back to its author; DIR lies outside the folders\n"
          "graded, and only earlier reports in it are replaced",
          [&o](const std::string& folder) {
              if (folder.empty()) throw UsageError("--report-dir needs a folder");
              o.reportDir = folder;
          });
    app.add_option_function<std::vector<std::string>>(
           "--reference",
           [&o](const std::vector<std::string>& files) {
               o.references.insert(o.references.end(), files.begin(), files.end());
           },
           "the teacher's solution (repeatable): programs that are\n"
           "it or a few rules from it are not flagged as copies")
        ->group(suites)
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->expected(1)
        ->allow_extra_args(false);
    value("--jobs", suites, "N", "run N cases at a time (default: one per core)", [&o](const std::string& text) {
        o.jobs = ParseNumber<unsigned>(text, "--jobs");
        if (o.jobs == 0) throw UsageError("--jobs needs at least 1");
    });

    flag("--help,-h", "Help", o.help, "show this text");
    flag("--version", "Help", o.version, "show the program's version");

    app.add_option("words", parsed.words)->group("");
}

// Uses the first long name, so "--help,-h" shows as "--help". front() needs such a name to exist:
// the options declared through flag and value have one, the positional words do not and must stay
// out of the groups printed.
std::string HelpName(const CLI::Option& option) {
    std::string name = "  --" + option.get_lnames().front();
    if (!option.get_type_name().empty()) name += ' ' + option.get_type_name();
    return name;
}

// The names stand in the first column and the descriptions in the second, whose start is shared by
// the group. It leaves two spaces after the longest name: "  --import NOTATION" has 19 characters,
// so its group starts at 21 instead of 20.
std::string HelpLines(const std::vector<const CLI::Option*>& group) {
    std::size_t column = kHelpColumn;
    for (const CLI::Option* option : group) column = std::max(column, HelpName(*option).size() + 2);
    std::string lines;
    for (const CLI::Option* option : group) {
        const std::string name = HelpName(*option);
        lines += name + std::string(column - name.size(), ' ');
        const std::string& help = option->get_description();
        for (std::size_t begin = 0; begin < help.size();) {
            // After the last line find returns npos, which min turns into the end of the text;
            // begin then becomes size + 1 and the loop ends.
            const std::size_t end = std::min(help.find('\n', begin), help.size());
            // The first line follows the option's name, so the indent is needed from the second
            // line on.
            if (begin > 0) lines += std::string(column, ' ');
            lines.append(help, begin, end - begin);
            lines += '\n';
            begin = end + 1;
        }
    }
    return lines;
}

// Steps are counted from 1, as the trace counts them.
run::StepRange ConfigurationSteps(const Parsed& parsed) {
    if ((parsed.steps || parsed.from || parsed.to) && parsed.options.configurationsFile.empty())
        throw UsageError("--steps, --from and --to go with --configurations");
    if (parsed.steps && (parsed.from || parsed.to)) throw UsageError("--steps takes no --from or --to");
    run::StepRange range;
    if (parsed.steps) range.to = *parsed.steps;
    if (parsed.from) range.from = *parsed.from;
    if (parsed.from && !parsed.to) range.to = range.from + (run::StepRange::kDefaultSteps - 1);
    if (parsed.to) range.to = *parsed.to;
    if (range.from == 0 || range.to == 0) throw UsageError("steps are counted from 1");
    if (range.from > range.to) throw UsageError("--from is past --to");
    return range;
}

// UsageText and ParseOptions both come through here, which keeps the help and the parser on the
// same set of options.
void MakeApp(CLI::App& app, Parsed& parsed) {
    // Without a name this removes CLI11's built-in help option, which would otherwise clash with
    // the --help that Declare adds.
    app.set_help_flag();
    // Unknown options are collected instead of thrown, so that ParseOptions can report them in its
    // own words.
    app.allow_extras();
    // Options copy these defaults when they are added, so this must come before Declare. With
    // TakeLast a repeated option counts with its last value: "--max-ticks 5 --max-ticks 9" gives
    // 9, where CLI11 would by default report an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Declare(app, parsed);
}

// CLI11 names an option that lacks its value as "--tape: 1 required TEXT missing".
std::string UsageMessage(const CLI::ParseError& error) {
    std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && text.starts_with("--")) {
        const auto colon = text.find(':');
        if (colon != std::string::npos) return text.substr(0, colon) + " needs a value";
    }
    return text;
}

// The option word `arg` names ("--tape" for "--tape=1"), when it names one.
const CLI::Option* OptionNamed(const CLI::App& app, const std::string& arg) {
    return arg.starts_with("--") ? app.get_option_no_throw(arg.substr(0, arg.find('='))) : nullptr;
}

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

// The words as CLI11 is to read them. The first word that is neither an
// option nor an option's value ends the options, as "--" does, so a file
// named "--report-dir=r.mt" that a glob gives after a program stays a
// program; one the glob gives first names a file as well as an option, and
// is refused. A word after the programs that names an option and no file was
// meant as an option, and is refused too. CLI11 reads "--tape=" as "--tape"
// and takes the next word as its value; the user meant an empty value, so it
// is handed on as a word of its own.
std::vector<std::string> WordsForParser(const CLI::App& app, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    auto arg = args.begin();
    for (; arg != args.end() && *arg != "--" && arg->size() > 1 && arg->starts_with('-'); ++arg) {
        if (FileExists(*arg))
            throw UsageError("'" + *arg +
                             "' is the name of a file here as well as an option, so nothing was run; put -- "
                             "before the programs, or give the option as --NAME=VALUE");
        const CLI::Option* option = OptionNamed(app, *arg);
        const bool takesValue = option && option->get_expected_min() > 0;
        const auto equals = arg->find('=');
        if (takesValue && equals + 1 == arg->size()) {
            words.push_back(arg->substr(0, equals));
            words.emplace_back();
            continue;
        }
        words.push_back(*arg);
        if (takesValue && equals == std::string::npos && arg + 1 != args.end()) words.push_back(*++arg);
    }
    words.emplace_back("--");
    // Only the first "--" ends the options; one after a program is left out alike.
    bool guarded = arg != args.end() && *arg == "--";
    if (guarded) ++arg;
    for (; arg != args.end(); ++arg) {
        if (*arg == "--" && !guarded) {
            guarded = true;
            continue;
        }
        if (!guarded && OptionNamed(app, *arg) && !FileExists(*arg))
            throw UsageError("'" + *arg +
                             "' stands after the first program, so it would be read as a program or an "
                             "event: options go before the programs");
        words.push_back(*arg);
    }
    return words;
}

}  // namespace

// Nothing is parsed here, so no callback runs; the Parsed exists because Declare needs something
// to bind to.
std::string UsageText() {
    Parsed parsed;
    CLI::App app;
    MakeApp(app, parsed);
    std::string text = kUsageHead;
    // CLI11 lists groups in the order their first options were added, so the order inside Declare
    // is the order of the help.
    for (const std::string& group : app.get_groups()) {
        if (group.empty()) continue;
        text += '\n' + group + ":\n";
        // std::as_const selects the overload that returns pointers to const options, the type
        // HelpLines takes.
        text += HelpLines(
            std::as_const(app).get_options([&group](const CLI::Option* o) { return o->get_group() == group; }));
    }
    return text + kUsageTail;
}

RunnerOptions ParseOptions(const std::vector<std::string>& args) {
    Parsed parsed;
    CLI::App app;
    MakeApp(app, parsed);
    try {
        const std::vector<std::string> words = WordsForParser(app, args);
        std::vector<std::string> reversed(words.rbegin(), words.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        throw UsageError(UsageMessage(error));
    }
    // CLI11 hands on the "--" that ends the options among the unknown words.
    for (const std::string& extra : app.remaining())
        if (extra != "--") throw UsageError("unknown option '" + extra + "'");

    RunnerOptions& options = parsed.options;
    options.configurationSteps = ConfigurationSteps(parsed);
    const bool haveProgram = !parsed.words.empty();
    if (haveProgram) {
        options.program = parsed.words.front();
        if (options.suite || options.check) options.programs = parsed.words;
        else
            for (std::size_t i = 1; i < parsed.words.size(); ++i) options.events.push_back(ParseEvent(parsed.words[i]));
    }
    if (options.check && (SingleRunOptionsGiven(options) || options.suite))
        throw UsageError("--check takes only program files");
    if (options.suite && SingleRunOptionsGiven(options))
        throw UsageError("--suite takes only --max-ticks, --format, --jobs, --report-dir and --reference");
    if (!options.suite &&
        (parsed.formatGiven || options.jobs || !options.reportDir.empty() || !options.references.empty()))
        throw UsageError("--format, --jobs, --report-dir and --reference go with --suite");
    if (parsed.noHaltGiven && (parsed.haltGiven || options.expect.tape || options.expect.state || options.expect.head))
        throw UsageError("--expect-no-halt takes no other check");
    if (options.expect.any() && !options.maxTicksGiven) options.maxTicks = run::kGradingMaxTicks;
    if (options.importNotation && haveProgram) throw UsageError("--import takes no program file");
    if (options.suite && !haveProgram) throw UsageError("--suite needs at least one program file or folder");
    if (!haveProgram && !options.help && !options.version && !options.importNotation)
        throw UsageError("no program file given");
    return options;
}

}  // namespace turing::tools
