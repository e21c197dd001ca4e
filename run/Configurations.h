#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Rule.h"
#include "core/StepObserver.h"

namespace turing {
struct Machine;
}

namespace turing::run {

// One step as a course on computability writes a run down: the machine as
// the step found it (the tape's written part, the state before the head's
// cell) and the rules the step applied.
struct Configuration {
    uint64_t step = 0;
    int32_t state = 0;
    int32_t headPos = 0;
    char read = 0;
    // From the first to the last cell that is not blank, the head's cell always among them.
    std::string cells;
    std::size_t head = 0;  // the head's cell in `cells`
    // Table positions applied, in order ("H" rules first), and those rules.
    std::vector<std::size_t> rules;
    std::vector<TRule> applied;
};

// The configuration of a step that just ran on `machine`, numbered `step`: a
// step writes only the head's cell and moves nothing yet, so the tape before
// it is the tape now with the symbol it read in that cell.
Configuration ConfigurationOf(const Machine& machine, const StepRecord& record, uint64_t step);

enum class ConfigurationFormat { Text, Csv, Latex };
// By the file name's ending: .txt, .csv or .tex.
bool ConfigurationFormatOf(std::string_view path, ConfigurationFormat& format);

// A LaTeX tabular cannot break across pages: more rows than this go in a longtable.
inline constexpr uint64_t kMostTabularRows = 40;

// A document of configurations is its head, a row per step and its tail;
// `rows` is how many rows it holds at most.
std::string ConfigurationsHead(ConfigurationFormat format, uint64_t rows);
std::string ConfigurationRow(ConfigurationFormat format, const Configuration& c);
std::string ConfigurationsTail(ConfigurationFormat format, uint64_t rows);

}  // namespace turing::run
