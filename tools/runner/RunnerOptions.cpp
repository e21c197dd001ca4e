/*
 * Turns the command line into a RunnerOptions value, or throws UsageError with the message for the
 * user. ParseOptions walks the words once from left to right, handing values to small parsers for
 * numbers, tapes, formats and events. The first program is the turning point: in a single run the
 * words after it are events, while after --suite or --check they can still be options or more
 * programs. Conflicts between options are judged only after the walk, when it is known what was
 * given.
 */
#include "RunnerOptions.h"

#include <charconv>

#include "Diagram.h"
#include "Reader.h"
#include "TypedText.h"

namespace turing::runner {

// The option names, event names and tick limits in this text are written out by hand. A change to
// ParseOptions, ParseEvent or a default such as kGradingMaxTicks has to be repeated here.
const char* const kUsageText =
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
    "no rule, so it would only count steps for ever.\n"
    "\n"
    "Checking files:\n"
    "  --check PROGRAM ...  load each file as the window would, without running\n"
    "                    it, and print one line per finding as compilers do,\n"
    "                    FILE:LINE:COLUMN: error: ... or warning: ...; lines are\n"
    "                    counted as an editor shows them (CR LF, CR or LF)\n"
    "                      turing-run --check examples/*.mt\n"
    "\n"
    "Output:\n"
    "  --json            print the machine, labels, rule list, load errors and tick\n"
    "                    count as one JSON object instead of the summary\n"
    "                      turing-run --json examples/binary-increment.mt\n"
    "  --stats           add how often each rule applied and which rules never\n"
    "                    did (to stderr with --json)\n"
    "                      turing-run --stats examples/palindrome.mt\n"
    "  --trace FILE      write one JSON line per step: step, tick, state before and\n"
    "                    after, HeadPos, symbol read, rule applied and its action\n"
    "                      turing-run --trace run.jsonl examples/unary-adder.mt\n"
    "  --png FILE        write a space-time picture: one row per step, one column\n"
    "                    per cell, each symbol in a colour of its own (the blank\n"
    "                    white, 1 dark, 0 light), the head outlined in red, a step\n"
    "                    axis and a legend; in a long run or on a wide tape a row\n"
    "                    or column stands for several, mixed into shades\n"
    "                      turing-run --png bb4.png bb4.mt\n"
    "  --diagram FILE    draw the program's state diagram after the run (with\n"
    "                    --stats also how often each rule applied); FILE ends in\n"
    "                    .svg, .png, .pdf (laid out by Graphviz) or .dot\n"
    "                      turing-run --max-ticks 0 --diagram p.svg examples/palindrome.mt\n"
    "\n"
    "Input and limits:\n"
    "  --tape TEXT       use TEXT as the tape instead of line 2 of PROGRAM\n"
    "                      turing-run --tape 111 examples/binary-increment.mt\n"
    "  --max-ticks N     without EVENTs, stop after N ticks (default 1000000000);\n"
    "                    a machine still running then is reported as \"did not\n"
    "                    halt\" in the summary; the exit status stays 0 unless a\n"
    "                    check below was asked for; with a check the default\n"
    "                    is 10000000\n"
    "                      turing-run --max-ticks 5000 examples/bb.mt\n"
    "  --import NOTATION print a program file for a machine in the standard text\n"
    "                    notation (states A, B, ... separated by _, per symbol the\n"
    "                    digit to write, L or R, the next state; Z or - halts)\n"
    "                      turing-run --import 1RB1LB_1LA1RZ > bb2.mt\n"
    "\n"
    "Checks (for grading):\n"
    "  --expect-tape TEXT   the tape must read TEXT, blanks at both ends ignored\n"
    "  --expect-state N     the machine must end in state N\n"
    "  --expect-head C      the head cell must hold the symbol C\n"
    "  --expect-halt        the machine must halt (reach state 0)\n"
    "                      turing-run --tape 1011 --expect-tape 1100 --expect-halt student.mt\n"
    "                    Without EVENTs every check also requires a halt within\n"
    "                    --max-ticks, and a stuck machine fails at once.\n"
    "\n"
    "Suites (a class's programs against many tapes):\n"
    "  --suite SUITE     run every case of SUITE on every PROGRAM (files, or\n"
    "                    folders for their *.mt and *.mt.txt files) and print a\n"
    "                    row per program; SUITE holds a case per line, fields\n"
    "                    separated by tabs: input tape, expected tape or *, then\n"
    "                    checks state=N, head=C, ticks=N, points=N; every case\n"
    "                    needs a halt, by default within 10000000 ticks\n"
    "                    (--max-ticks, ticks=)\n"
    "                      turing-run --suite add1.suite submissions/\n"
    "  --format F        text (a table, then a line per failed case), csv, json,\n"
    "                    junit (JUnit XML for CI servers) or gradescope (an\n"
    "                    autograder's results.json)\n"
    "  --report-dir DIR  also write a plain-text report per program into DIR,\n"
    "                    to hand back to its author\n"
    "  --jobs N          run N cases at a time (default: one per core)\n"
    "\n"
    "  --help            show this text\n"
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
    "     the run goes on as the window's would; with --check: a file failed\n"
    "  2  bad usage, bad notation for --import, or an output file that cannot\n"
    "     be written\n"
    "  3  a check found something other than expected\n"
    "  4  a halt was required and the machine did not halt (still running at\n"
    "     the tick limit, or stopped by events)\n"
    "  5  a check was asked for and the machine got stuck: its next step would\n"
    "     apply no rule (\"stuck: state S reading 'C' has no rule\" on stderr)\n"
    "  With --suite: 0 every case of every program passed, 2 bad usage or a\n"
    "  bad suite, 3 any case failed.\n";

namespace {

// Reads a whole decimal number of the type asked for; `what` names the option or event in the
// error. std::from_chars skips no blanks and takes no plus sign, and it refuses a minus sign for
// unsigned types, so " 5", "+5" and, for --max-ticks, "-5" are errors.
template <typename Number>
Number ParseNumber(const std::string& text, const std::string& what) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // A value too large for Number sets result.ec. The test of result.ptr catches text left over:
    // "12x" parses as 12 but stops at the x, before `end`.
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        throw UsageError(what + " needs a whole number, not '" + text + "'");
    return value;
}

// Line 2 of a program file cannot hold a CR or the end mark.
std::string TapeText(const std::string& text, const std::string& what) {
    // The braces build a string of these two characters, and finding either one is enough to
    // refuse the text. The test comes before TypedText, so it sees the word as it was given.
    if (text.find_first_of(std::string{kCarriageReturn, kEndMark}) != std::string::npos)
        throw UsageError(what + " cannot hold a carriage return or character 26");
    return TypedText(text);
}

// Names match exactly, in lower case; anything else is a usage error, with no fallback to a
// default format.
SuiteFormat ParseFormat(const std::string& name) {
    if (name == "text") return SuiteFormat::Text;
    if (name == "csv") return SuiteFormat::Csv;
    if (name == "json") return SuiteFormat::Json;
    if (name == "junit") return SuiteFormat::Junit;
    if (name == "gradescope") return SuiteFormat::Gradescope;
    throw UsageError("--format is text, csv, json, junit or gradescope, not '" + name + "'");
}

// A suite brings its own tapes and checks, and prints only its report.
// Options that shape or report one run of one program.
bool SingleRunOptionsGiven(const RunnerOptions& options) {
    // The tape counts as soon as it was given, even as an empty text. --max-ticks is left out
    // because a suite accepts it too.
    return options.json || options.stats || options.tape || options.importNotation || !options.traceFile.empty() ||
           !options.pngFile.empty() || !options.diagramFile.empty() || options.grading.any();
}

}  // namespace

// Reads one event word. Plain names are compared whole, so "tick" gives one tick, while "tick:8"
// falls through to the prefix tests and gives a count of 8.
Event ParseEvent(const std::string& word) {
    using Kind = Event::Kind;
    static const std::pair<const char*, Kind> kPlain[] = {
        {"tick", Kind::Tick}, {"run", Kind::Run},   {"pause", Kind::Pause}, {"next", Kind::Next},
        {"halt", Kind::Halt}, {"left", Kind::Left}, {"right", Kind::Right},
    };
    for (const auto& [name, kind] : kPlain)
        if (word == name) return Event{kind, 1, {}};
    // Both prefixes are five characters long, hence substr(5). "tick:" leaves an empty text, which
    // ParseNumber refuses; "tick:0" is accepted with a count of 0.
    if (word.starts_with("tick:")) return Event{Kind::Tick, ParseNumber<uint64_t>(word.substr(5), "tick:N"), {}};
    if (word.starts_with("load:")) return Event{Kind::Load, 0, word.substr(5)};
    throw UsageError("unknown event '" + word + "'");
}

// Throws UsageError at the first word it cannot accept, so options set before that word never
// reach the caller. --suite and --check have to stand before the first program: in "a.mt --suite
// s" the program comes first, and "--suite" is then refused as an unknown event.
RunnerOptions ParseOptions(const std::vector<std::string>& args) {
    RunnerOptions options;
    bool haveProgram = false;
    bool formatGiven = false;
    bool optionsEnded = false;
    // The first program is kept twice, alone in `program` and at the head of `programs`; later
    // ones go only into the list.
    auto addProgram = [&](const std::string& program) {
        if (!haveProgram) options.program = program;
        options.programs.push_back(program);
        haveProgram = true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A suite's options may also follow its programs, and a check takes
        // more programs; a single run's words there are events.
        if (haveProgram && !options.suite && !options.check) {
            // With "a.mt tick:3 pause" the first word sets haveProgram and the other two land here
            // as events, in the order they are to be replayed.
            options.events.push_back(ParseEvent(arg));
            continue;
        }
        // After "--" in a suite or check even a word like "--json" is a program name, so this test
        // must come before the options are compared.
        if (optionsEnded) {
            addProgram(arg);
            continue;
        }
        // Takes the next word as the option's value and moves `i`, captured by reference, so the
        // loop does not read that word again. The word is taken whatever it looks like: "--tape
        // --json" makes "--json" the tape. `arg` still refers to the option, which the error
        // message needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Only sets a flag; the walk goes on, and a bad word after it still throws.
            options.help = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--max-ticks") {
            options.maxTicks = ParseNumber<uint64_t>(value(), "--max-ticks");
            // Remembered apart from the number, so that the default for checks below does not
            // replace a limit the user chose.
            options.maxTicksGiven = true;
        } else if (arg == "--tape") {
            options.tape = TapeText(value(), "--tape");
        } else if (arg == "--trace") {
            options.traceFile = value();
        } else if (arg == "--png") {
            options.pngFile = value();
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--diagram") {
            options.diagramFile = value();
            // Only whether the ending is known matters here; the format itself is dropped. A wrong
            // ending is thus refused before anything runs.
            DiagramFormat format;
            if (!DiagramFormatOf(options.diagramFile, format))
                throw UsageError("--diagram needs a file name ending in .svg, .png, .pdf or .dot");
        } else if (arg == "--import") {
            options.importNotation = value();
        } else if (arg == "--expect-tape") {
            options.grading.expectTape = TapeText(value(), "--expect-tape");
        } else if (arg == "--expect-state") {
            options.grading.expectState = ParseNumber<int32_t>(value(), "--expect-state");
        } else if (arg == "--expect-head") {
            const std::string symbol = TypedText(value());
            // The length is that of the text TypedText returns, not of the word as typed.
            if (symbol.size() != 1) throw UsageError("--expect-head needs one symbol, not '" + symbol + "'");
            options.grading.expectHead = symbol[0];
        } else if (arg == "--suite") {
            options.suite = value();
        } else if (arg == "--format") {
            options.suiteFormat = ParseFormat(value());
            formatGiven = true;
        } else if (arg == "--report-dir") {
            options.reportDir = value();
            // An empty folder name is how the test after the loop recognises that --report-dir was
            // not given.
            if (options.reportDir.empty()) throw UsageError("--report-dir needs a folder");
        } else if (arg == "--jobs") {
            options.jobs = ParseNumber<unsigned>(value(), "--jobs");
            // ParseNumber accepts 0 for an unsigned type, so the lower bound is tested here.
            if (options.jobs == 0) throw UsageError("--jobs needs at least 1");
        } else if (arg == "--expect-halt") {
            options.grading.expectHalt = true;
        } else if (arg == "--") {
            if (i + 1 >= args.size()) throw UsageError("no program file given");
            // In a single run "--" covers just the next word, so "-- -x.mt" runs the file "-x.mt"
            // and the words after it are events. In a suite or check it covers all the remaining
            // words.
            if (options.suite || options.check) optionsEnded = true;
            else addProgram(args[++i]);
        } else if (arg.starts_with("-") && arg.size() > 1) {
            throw UsageError("unknown option '" + arg + "'");
        } else {
            addProgram(arg);
        }
    }
    // These tests wait until the loop is done because options may come in any order. --check is
    // tested first, so giving it together with --suite reports the error of --check.
    if (options.check && (SingleRunOptionsGiven(options) || options.suite))
        throw UsageError("--check takes only program files");
    if (options.suite && SingleRunOptionsGiven(options))
        throw UsageError("--suite takes only --max-ticks, --format, --jobs and --report-dir");
    // formatGiven is needed because suiteFormat alone cannot tell a format that was asked for from
    // its initial value; "--format text" without --suite is refused as well.
    if (!options.suite && (formatGiven || options.jobs || !options.reportDir.empty()))
        throw UsageError("--format, --jobs and --report-dir go with --suite");
    // "--expect-halt a.mt" gets the grading limit, while "--max-ticks 50 --expect-halt a.mt" keeps
    // 50.
    if (options.grading.any() && !options.maxTicksGiven) options.maxTicks = kGradingMaxTicks;
    if (options.importNotation && haveProgram) throw UsageError("--import takes no program file");
    if (options.suite && !haveProgram) throw UsageError("--suite needs at least one program file or folder");
    // Help and import work without a program; a --check with no file ends here.
    if (!haveProgram && !options.help && !options.importNotation) throw UsageError("no program file given");
    return options;
}

}  // namespace turing::runner
