/*
 * Keeps the figures of finished benchmarks by name and turns them into ratios set against targets.
 * ReportRuns fills runs_ as results come in, so PrintSummary belongs after the last of them. It
 * looks names up through find and counter, and a benchmark that was filtered out or failed comes
 * back as null or NaN, which ends as NOT MET on a line with a target.
 */
#include "bench/Summary.h"

#include <cstdio>
#include <limits>
#include <ostream>

namespace turing::bench {

namespace {

// A comparison with NaN is false, so a missing figure carries through the arithmetic and fails its
// target without a test of its own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename... Values>
std::string Format(const char* format, Values... values) {
    // Longer text is cut at 159 characters. The values must match the format's conversions, which
    // the template does not check.
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void Line(std::ostream& out, const std::string& figure, const std::string& value, const std::string& target, bool met) {
    char text[400];
    std::snprintf(text, sizeof text, "%-44s %-34s %-26s %s\n", figure.c_str(), value.c_str(), target.c_str(),
                  met ? "met" : "NOT MET");
    out << text;
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const std::string& args = run.run_name.args;
        // The key joins function name and arguments, so Growth/ExtendLeft with argument 1000 is
        // stored as Growth/ExtendLeft/1000, the form PrintSummary asks for. A later run under the
        // same key overwrites the earlier one's figures.
        Figures& f = runs_[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
        f.failed = run.error_occurred;
        // The adjusted time is per iteration in the benchmark's own unit: 250 ms divided by 1000
        // gives 0.25 s.
        f.secondsPerIteration = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [key, value] : run.counters) f.counters[key] = value.value;
    }
}

// The pointer leads into runs_ and stays good while the entry exists; null stands for both a
// missing and a failed run.
const SummaryReporter::Figures* SummaryReporter::find(const std::string& name) const {
    const auto it = runs_.find(name);
    return it == runs_.end() || it->second.failed ? nullptr : &it->second;
}

double SummaryReporter::counter(const std::string& name, const std::string& key) const {
    const Figures* f = find(name);
    if (!f) return kNaN;
    const auto it = f->counters.find(key);
    return it == f->counters.end() ? kNaN : it->second;
}

void SummaryReporter::PrintSummary(std::ostream& out) const {
    out << "\nSummary (figures of this run)\n";
    // The heading goes through Line too, so passing true puts the word met over the last column.
    Line(out, "figure", "value", "target", true);
    for (const char* machine : {"bb4", "bb2x4", "bb5"}) {
        const double direct = counter(std::string("Steps/direct/") + machine, "transitions_per_s");
        const double core = counter(std::string("Steps/core/") + machine, "transitions_per_s");
        const double ticks = counter(std::string("Steps/ticks/") + machine, "transitions_per_s");
        // bb4 runs for microseconds: its figure is the timer's, so it has no target.
        const bool timed = std::string(machine) != "bb4";
        // The counters are rates, so a ratio of times is the inverse ratio of rates: 500 M/s
        // direct against 400 M/s in the fast loop is 1.25, just within the target.
        Line(out, std::string("stepping ") + machine + ": fast loop / direct time",
             Format("%.2f (%.1f M/s vs %.1f M/s)", direct / core, core / 1e6, direct / 1e6),
             timed ? "<= 1.25" : "(no target)", !timed || direct / core <= 1.25);
        Line(out, std::string("stepping ") + machine + ": tick loop / direct time",
             Format("%.2f (%.1f M/s)", direct / ticks, ticks / 1e6), "(no target)", true);
    }
    for (const char* end : {"ExtendLeft", "ExtendRight"}) {
        // Turns items per second into nanoseconds per item: 4e8 a second is 2.5 ns.
        const double small = 1e9 / counter(std::string("Growth/") + end + "/1000", "items_per_second");
        const double large = 1e9 / counter(std::string("Growth/") + end + "/1000000", "items_per_second");
        Line(out, std::string(end) + ": ns per blank at 10^6 / 10^3",
             Format("%.2f (%.2f ns vs %.2f ns)", large / small, large, small), "<= 1.5", large / small <= 1.5);
    }
    const double left = counter("Moving/toward_left_end", "ticks_per_s");
    const double right = counter("Moving/toward_right_end", "ticks_per_s");
    // Divides the faster rate by the slower, so the figure is at least 1 whichever side wins.
    const double slower = left < right ? right / left : left / right;
    Line(out, "moving 10^7 steps: left vs right ticks/s", Format("%.1f M/s vs %.1f M/s", left / 1e6, right / 1e6),
         "within 1.25x of each other", slower <= 1.25);
    const double floor = counter("Load/floor_200MB", "bytes_per_second");
    const double load = counter("Load/tape_200MB", "bytes_per_second");
    Line(out, "200 MB tape line: load / floor time",
         Format("%.2f (%.0f MB/s vs %.0f MB/s)", floor / load, load / 1e6, floor / 1e6), "<= 1.3", floor / load <= 1.3);
    const Figures* medium = find("Load/tape_100MB");
    const double mediumSeconds = medium ? medium->secondsPerIteration : kNaN;
    Line(out, "100 MB tape line: load time", Format("%.0f ms", mediumSeconds * 1e3), "well under 1 s (< 500 ms)",
         mediumSeconds < 0.5);
    const Figures* rules = find("Load/rules_32767");
    const double rulesSeconds = rules ? rules->secondsPerIteration : kNaN;
    Line(out, "32767 rules: load time", Format("%.1f ms", rulesSeconds * 1e3), "< 50 ms", rulesSeconds < 0.05);
    for (const char* size : {"100MB", "200MB"}) {
        const std::string name = std::string("Load/peak_memory_") + size;
        const double peak = counter(name, "peak_MB");
        const double tape = counter(name, "tape_MB");
        // A tape of 100 MB allows a peak of 208 MB.
        const double limit = 2 * tape + 8;
        Line(out, std::string("first ") + size + " tape load in a fresh process",
             Format("%.0f ms", counter(name, "load_ms")), "(no target)", true);
        Line(out, std::string("peak memory of a ") + size + " tape load",
             Format("%.0f MB (a small load: %.0f MB)", peak, counter(name, "small_load_MB")),
             Format("<= 2 x tape + 8 MB = %.0f MB", limit), peak <= limit);
    }
}

}  // namespace turing::bench
