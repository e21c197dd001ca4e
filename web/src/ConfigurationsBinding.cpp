// The run so far as configurations, a step a line, to the page's panel:
// the lines of a window over it and the whole as a file, in UTF-8.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>

#include "run/ConfigurationsFile.h"
#include "workbench/Workbench.h"

using emscripten::val;
using turing::run::ConfigurationFormat;
using turing::workbench::Workbench;

namespace {

double ConfigurationCount(const Workbench& bench) { return static_cast<double>(bench.configurationCount()); }

// Steps `first` to `last`, each {step, tick, text}: the text is the runner's
// line without its line end, the tick the point just after the step.
val ConfigurationLines(const Workbench& bench, double first, double last) {
    val lines = val::array();
    for (const auto& line : bench.configurations(static_cast<uint64_t>(first), static_cast<uint64_t>(last))) {
        std::string text = turing::run::ConfigurationRow(ConfigurationFormat::Text, line.configuration);
        text.pop_back();
        val entry = val::object();
        entry.set("step", static_cast<double>(line.configuration.step));
        entry.set("tick", static_cast<double>(line.tick));
        entry.set("text", text);
        lines.call<void>("push", entry);
    }
    return lines;
}

// The first steps of the run so far as the runner writes them without
// --steps, to a file ending in `ending` (.txt, .csv or .tex).
std::string ConfigurationsFile(const Workbench& bench, const std::string& ending) {
    ConfigurationFormat format = ConfigurationFormat::Text;
    if (!turing::run::ConfigurationFormatOf(ending, format))
        val::global("Error").new_("no configurations file ends in '" + ending + "'").throw_();
    const uint64_t last = std::min(bench.configurationCount(), turing::run::StepRange::kDefaultSteps);
    const auto lines = bench.configurations(1, last);
    std::string file = turing::run::ConfigurationsHead(format, lines.size());
    for (const auto& line : lines) file += turing::run::ConfigurationRow(format, line.configuration);
    return file + turing::run::ConfigurationsTail(format, lines.size());
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_configurations) {
    emscripten::function("configurationCount", &ConfigurationCount);
    emscripten::function("configurationLines", &ConfigurationLines);
    emscripten::function("configurationsFile", &ConfigurationsFile);
    emscripten::constant("mostConfigurationsInAFile", static_cast<double>(turing::run::StepRange::kDefaultSteps));
}
