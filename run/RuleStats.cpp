#include "run/RuleStats.h"

#include <algorithm>

#include "core/Machine.h"
#include "programfile/Loader.h"
#include "run/RunEnding.h"
#include "text/ByteText.h"

namespace turing::run {

void RuleStats::onLoad(const Machine& machine) { counts_.assign(machine.Rules.size(), 0); }

void RuleStats::onStep(const Machine&, const StepRecord& step) {
    for (const std::size_t position : step.rules)
        if (position < counts_.size()) ++counts_[position];
}

void RuleStats::write(std::ostream& out, const Machine& machine) const {
    const int64_t n = machine.Rules.tried(machine.RuleCount);
    out << "rules applied:\n";
    std::vector<std::size_t> dead;
    for (int64_t i = 1; i <= n; ++i) {
        const auto position = static_cast<std::size_t>(i);
        out << "  #" << position << ' ' << text::ReadableBytes(RuleLine(machine.Rules[position])) << "  "
            << applied(position) << '\n';
        if (applied(position) == 0) dead.push_back(position);
    }
    // This test has to come before the one on dead: an empty table leaves dead empty too, and
    // would otherwise claim "never applied: none".
    if (n <= 0) {
        out << "  (no rules)\n";
        return;
    }
    if (dead.empty()) {
        out << "never applied: none\n";
        return;
    }
    out << "never applied:";
    for (const std::size_t position : dead) out << " #" << position;
    out << '\n';
}

}  // namespace turing::run
