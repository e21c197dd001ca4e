#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Grading.h"

namespace turing::runner {

// Something the user could do to the window, replayed in order.
struct Event {
    enum class Kind { Tick, Run, Pause, Next, Halt, Left, Right, Load };
    Kind kind = Kind::Tick;
    uint64_t ticks = 1;  // for Tick
    std::string file;    // for Load
};

struct RunnerOptions {
    bool help = false;
    bool json = false;
    bool stats = false;
    uint64_t maxTicks = 1'000'000'000;
    std::optional<std::string> tape;
    std::optional<std::string> importNotation;
    std::string traceFile;
    std::string pngFile;
    std::string diagramFile;
    GradingOptions grading;
    std::string program;
    std::vector<Event> events;
};

// Bad command line; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

RunnerOptions ParseOptions(const std::vector<std::string>& args);
Event ParseEvent(const std::string& word);

extern const char* const kUsageText;

}  // namespace turing::runner
