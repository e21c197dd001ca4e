#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/ConfigurationsFile.h"
#include "run/Event.h"
#include "run/Expectations.h"
#include "run/Judge.h"
#include "suite/ReportOptions.h"

namespace turing::tools {

struct RunnerOptions {
    bool help = false;
    bool version = false;
    bool json = false;
    bool stats = false;
    uint64_t maxTicks = run::kDefaultMaxTicks;
    bool maxTicksGiven = false;
    bool seekLoops = true;
    std::optional<std::string> tape;
    std::optional<std::string> importNotation;
    std::string traceFile;
    std::string pngFile;
    std::string diagramFile;
    std::string configurationsFile;
    run::ConfigurationFormat configurationsFormat = run::ConfigurationFormat::Text;
    run::StepRange configurationSteps;
    run::Expectations expect;  // the checks asked for
    std::string program;
    std::vector<run::Event> events;
    // With --check: every file to check.
    bool check = false;
    // With --suite: every program argument (files or folders), and how to run and report them.
    std::optional<std::string> suite;
    std::vector<std::string> programs;
    suite::SuiteFormat suiteFormat = suite::SuiteFormat::Text;
    unsigned jobs = 0;                    // 0: one worker per core
    std::string reportDir;                // a plain-text report per program goes there
    std::vector<std::string> references;  // the teacher's solutions, whose copies are no copies
};

// Bad command line; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options stand before the programs: the first other word ends them, as
// "--" does. Throws UsageError.
RunnerOptions ParseOptions(const std::vector<std::string>& args);
run::Event ParseEvent(const std::string& word);

// The --help text, its options' lines made from their declarations.
std::string UsageText();

}  // namespace turing::tools
