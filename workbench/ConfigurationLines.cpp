#include "workbench/ConfigurationLines.h"

#include <algorithm>
#include <optional>

#include "run/Session.h"

namespace turing::workbench {

namespace {

// The action that began the run so far, if an action did.
std::optional<std::size_t> LastRun(const History& history, std::size_t done) {
    for (std::size_t k = std::min(done, history.actions().size()); k-- > 0;)
        if (history.actions()[k].event.kind == run::Event::Kind::Run) return k;
    return std::nullopt;
}

// Collects the steps of the range while the replay is inside the run so far.
class LineCollector : public StepObserver {
public:
    LineCollector(const run::Session& session, uint64_t first, uint64_t last)
        : session_(session), first_(first), last_(last) {}
    void onStep(const Machine& machine, const StepRecord& step) override {
        const uint64_t number = session_.steps();
        if (!inside || number < first_ || number > last_) return;
        lines.push_back({run::ConfigurationOf(machine, step, number), session_.ticks()});
    }
    bool full() const { return !lines.empty() && lines.back().configuration.step >= last_; }

    bool inside = false;
    std::vector<ConfigurationLine> lines;

private:
    const run::Session& session_;
    uint64_t first_;
    uint64_t last_;
};

// Ticks a replay plays between looks at whether it has all its lines.
constexpr uint64_t kStretch = 64;

}  // namespace

uint64_t ConfigurationCount(const History& history, std::size_t done, const Machine& machine) {
    if (!LastRun(history, done) && !history.start().pressedRun) return 0;
    return static_cast<uint32_t>(machine.CallCount);
}

std::vector<ConfigurationLine> ConfigurationLines(const History& history, std::size_t done, uint64_t tick,
                                                  uint64_t first, uint64_t last) {
    const std::optional<std::size_t> lastRun = LastRun(history, done);
    if ((!lastRun && !history.start().pressedRun) || first > last) return {};
    // A checkpoint inside the run so far and before its step `first`, else
    // the last one before the run's Run, else the time line's start.
    const History::Checkpoint* from = nullptr;
    bool fromInside = false;
    for (const History::Checkpoint& c : history.kept()) {
        if (c.tick > tick || c.done > done) break;
        const bool inside = !lastRun || c.done > *lastRun;
        if (inside && static_cast<uint32_t>(c.machine.CallCount) < first) {
            from = &c;
            fromInside = true;
        } else if (!inside) {
            from = &c;
        }
    }
    run::Session session;
    LineCollector collector(session, first, last);
    session.addObserver(&collector);
    std::size_t at = 0;
    if (from) {
        Machine machine = from->machine;
        machine.Rules = *from->rules;
        session.adopt(machine, from->tick, static_cast<uint32_t>(machine.CallCount));
        at = from->done;
        collector.inside = fromInside;
    } else {
        collector.inside = !lastRun;
        ReplayStart(history.start(), session);
    }
    while (!collector.full()) {
        const bool acting = at < done;
        const uint64_t to = acting ? history.actions()[at].tick : tick;
        if (session.ticks() < to) {
            session.perform(run::Event{run::Event::Kind::Tick, std::min(kStretch, to - session.ticks()), {}});
            continue;
        }
        if (!acting) break;
        if (lastRun && at == *lastRun) collector.inside = true;
        ReplayAction(history.actions()[at], session);
        ++at;
    }
    return std::move(collector.lines);
}

}  // namespace turing::workbench
