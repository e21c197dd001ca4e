#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace turing::bench {

// Prints the usual console table, keeps every run, and at the end prints the
// figures that compare runs with each other against their targets.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintSummary(std::ostream& out) const;

private:
    struct Figures {
        double secondsPerIteration = 0;
        std::map<std::string, double> counters;
        bool failed = false;
    };
    const Figures* find(const std::string& name) const;
    double counter(const std::string& name, const std::string& key) const;

    std::map<std::string, Figures> runs_;
};

}  // namespace turing::bench
