#include "workbench/History.h"

#include <algorithm>

#include "run/Session.h"

namespace turing::workbench {

namespace {

std::size_t BytesOf(const History::Checkpoint& c) {
    std::size_t lines = 0;
    for (const std::string& line : c.record.ruleList()) lines += line.size() + sizeof(std::string);
    return c.machine.Tape.size() + lines + c.strip.plan.size() * sizeof(int32_t);
}

}  // namespace

void History::begin(Start start, WindowModel& window) {
    start_ = std::move(start);
    actions_.clear();
    checkpoints_.clear();
    bytes_ = 0;
    rules_.reset();
    interval_ = kFirstInterval;
    keep(0, 0, window, 0);
}

LoadedProgram History::loaded(std::size_t done) const {
    for (std::size_t k = std::min(done, actions_.size()); k-- > 0;)
        if (actions_[k].event.kind == run::Event::Kind::Load) return {actions_[k].event.file, actions_[k].bytes};
    return start_.program;
}

void History::truncate(uint64_t tick, std::size_t done) {
    actions_.resize(std::min(done, actions_.size()));
    std::erase_if(checkpoints_, [this, tick](const Checkpoint& c) {
        if (c.tick <= tick) return false;
        bytes_ -= c.bytes;
        return true;
    });
}

void History::keep(uint64_t tick, std::size_t done, WindowModel& window, std::size_t appliedRule) {
    if (!checkpoints_.empty() && tick < nextDue()) return;
    Machine& m = window.machine();
    if (!rules_ || !(*rules_ == m.Rules)) rules_ = std::make_shared<const RuleTable>(m.Rules);
    Checkpoint c;
    c.tick = tick;
    c.done = done;
    RuleTable rules = std::move(m.Rules);
    c.machine = m;
    m.Rules = std::move(rules);
    c.machine.View = nullptr;
    c.machine.AppliedRules = nullptr;
    c.rules = rules_;
    c.record = window;
    c.strip = window.strip();
    c.appliedRule = appliedRule;
    add(std::move(c));
}

void History::keepRun(uint64_t tick, std::size_t done, const Machine& machine, const form::StatusRecord& record) {
    if (tick < nextDue()) return;
    if (!rules_ || !(*rules_ == machine.Rules)) rules_ = std::make_shared<const RuleTable>(machine.Rules);
    Checkpoint c;
    c.tick = tick;
    c.done = done;
    c.machine = machine;
    c.machine.Rules = RuleTable();
    c.machine.View = nullptr;
    c.machine.AppliedRules = nullptr;
    c.rules = rules_;
    c.record = record;
    c.strip = WindowModel::StripAfterFastTicks(machine);
    c.appliedRuleKnown = false;
    add(std::move(c));
}

void History::add(Checkpoint c) {
    c.bytes = BytesOf(c);
    bytes_ += c.bytes;
    checkpoints_.push_back(std::move(c));
    thin();
}

void History::thin() {
    while (checkpoints_.size() > kMostCheckpoints || (checkpoints_.size() > 2 && bytes_ > kCheckpointBudget)) {
        std::vector<Checkpoint> kept;
        bytes_ = 0;
        for (std::size_t i = 0; i < checkpoints_.size(); ++i) {
            if (i % 2 != 0 && i + 1 != checkpoints_.size()) continue;
            bytes_ += checkpoints_[i].bytes;
            kept.push_back(std::move(checkpoints_[i]));
        }
        checkpoints_ = std::move(kept);
        interval_ *= 2;
    }
}

const History::Checkpoint& History::restore(uint64_t tick, uint64_t least, WindowModel& window) {
    auto at = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), tick,
                               [](uint64_t t, const Checkpoint& c) { return t < c.tick; });
    // The first checkpoint always knows its rule.
    do --at;
    while (at != checkpoints_.begin() && !at->appliedRuleKnown && at->tick + least > tick);
    const Checkpoint& c = *at;
    Machine& m = window.machine();
    // The window's rules are the checkpoint's unless a load came between.
    if (!(m.Rules == *c.rules)) m.Rules = *c.rules;
    RuleTable rules = std::move(m.Rules);
    m = c.machine;
    m.Rules = std::move(rules);
    m.View = &window;
    window.Restore(c.record, c.strip);
    return c;
}

std::vector<std::string> History::events(std::size_t done, uint64_t tick) const {
    std::vector<std::string> words = start_.earlier;
    uint64_t at = 0;
    const auto ticksTo = [&words, &at](uint64_t to) {
        if (to > at) words.push_back(run::EventWord(run::Event{run::Event::Kind::Tick, to - at, {}}));
        at = to;
    };
    for (std::size_t i = 0; i < done; ++i) {
        ticksTo(actions_[i].tick);
        words.push_back(run::EventWord(actions_[i].event));
    }
    ticksTo(tick);
    return words;
}

void ReplayStart(const History::Start& start, run::Session& session) {
    const auto load = [&start](Machine& m) { LoadBytes(m, start.program.bytes); };
    if (!start.before) {
        session.startWith(load, start.program.name);
        return;
    }
    session.adopt(*start.before, 0, 0);
    session.perform(run::Event{run::Event::Kind::Halt, 1, {}});
    session.load(load, start.program.name);
    if (start.pressedRun) session.perform(run::Event{run::Event::Kind::Run, 1, {}});
}

void ReplayAction(const History::Action& action, run::Session& session) {
    if (action.event.kind == run::Event::Kind::Load)
        session.load([&action](Machine& m) { LoadBytes(m, action.bytes); }, action.event.file);
    else session.perform(action.event);
}

}  // namespace turing::workbench
