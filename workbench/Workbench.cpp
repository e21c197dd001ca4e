#include "workbench/Workbench.h"

#include <algorithm>

#include "core/FastRun.h"
#include "run/EventButton.h"
#include "workbench/RunToEnd.h"

namespace turing::workbench {

namespace {

// The last ticks of a fast stretch tick one by one, so the rule the last
// step applied is known: a running machine steps at least every four ticks.
constexpr uint64_t kExactTail = 8;
// How far before the end of a run to the end a checkpoint is laid.
constexpr uint64_t kLeadIn = uint64_t{1} << 16;

}  // namespace

Workbench::Workbench(WindowModel& window) : window_(window) {}

std::string Workbench::startUp(ProgramBytes program, const std::string& name) {
    std::string error = window_.StartUp(program);
    beginTimeLine({{name, std::move(program)}, std::nullopt, {}});
    return error;
}

std::string Workbench::begin(ProgramBytes program, const std::string& name, bool pressRun) {
    knowAppliedRule();
    endRun_.reset();
    Machine before = window_.machine();
    before.View = nullptr;
    before.AppliedRules = nullptr;
    std::vector<std::string> earlier = events();
    press(run::Event::Kind::Halt);
    // A load that fails stays in the time line, as the window's own does.
    std::string error = load(program, name);
    if (!error.empty()) return error;
    earlier.insert(earlier.end(), {"halt", run::EventWord(run::Event{run::Event::Kind::Load, 1, name})});
    std::string ran;
    if (pressRun) {
        earlier.emplace_back("run");
        ran = window_.Operate(&Machine::Run);
    }
    beginTimeLine({{name, std::move(program)}, std::move(before), std::move(earlier), pressRun});
    return ran;
}

void Workbench::beginTimeLine(History::Start start) {
    now_ = end_ = 0;
    done_ = 0;
    appliedRule_ = 0;
    appliedRuleKnown_ = true;
    breakStop_.reset();
    history_.begin(std::move(start), window_);
    picture_.reset();
}

void Workbench::truncate() {
    endRun_.reset();
    if (now_ == end_ && done_ == history_.actions().size()) return;
    history_.truncate(now_, done_);
    end_ = now_;
    picture_.forget(now_, done_);
}

void Workbench::record(History::Action action) {
    truncate();
    history_.record(std::move(action));
    done_ = history_.actions().size();
}

std::string Workbench::apply(const History::Action& action) {
    if (action.event.kind == run::Event::Kind::Load) return window_.LoadProgram(action.bytes);
    if (action.event.kind != run::Event::Kind::Run) return window_.Operate(run::ButtonOf(action.event.kind).run);
    // Run steps at once: its rule is the one last applied, as a tick's is.
    Machine& m = window_.machine();
    m.AppliedRules = &applied_;
    std::string error = window_.Operate(&Machine::Run);
    m.AppliedRules = nullptr;
    appliedRule_ = applied_.empty() ? 0 : applied_.back();
    return error;
}

void Workbench::knowAppliedRule() {
    if (!appliedRuleKnown_) seek(now_);
}

std::size_t Workbench::appliedRule() {
    knowAppliedRule();
    return appliedRule_;
}

std::string Workbench::load(ProgramBytes program, const std::string& name) {
    knowAppliedRule();
    History::Action action{now_, run::Event{run::Event::Kind::Load, 1, name}, std::move(program)};
    record(action);
    return apply(action);
}

std::string Workbench::press(run::Event::Kind kind) {
    static_cast<void>(run::ButtonOf(kind));  // refused before it is recorded
    knowAppliedRule();
    History::Action action{now_, run::Event{kind, 1, {}}, nullptr};
    record(action);
    return apply(action);
}

void Workbench::tickExactly() {
    Machine& m = window_.machine();
    const bool steps = !m.Moving && m.Running;
    m.AppliedRules = &applied_;
    m.Tick();
    m.AppliedRules = nullptr;
    if (steps) appliedRule_ = applied_.empty() ? 0 : applied_.back();
    ++now_;
}

void Workbench::tickFast(uint64_t count, bool keepIdle) {
    Machine& m = window_.machine();
    for (uint64_t left = count; left > 0;) {
        if (m.Idle()) {
            // Ticks of an idle machine change nothing.
            if (keepIdle) now_ += left;
            return;
        }
        // The fast loop does not draw: it starts where the drawing is the
        // one it leaves (WindowModel::DrawAfterFastTicks).
        if (left <= kExactTail || !(m.Moving || window_.DrawnAtHead())) {
            tickExactly();
            --left;
            keepCheckpoint();
            continue;
        }
        const uint64_t due = history_.nextDue();
        const uint64_t stretch = std::min(left - kExactTail, due > now_ ? due - now_ : history_.interval());
        const uint64_t played = RunTicks(m, stretch, false);
        now_ += played;
        left -= played;
        window_.DrawAfterFastTicks();
        if (played < stretch) {
            // It stopped: played again, so the stopping step ticks one by one.
            const uint64_t stop = now_;
            restoreBefore(stop - 1);
            advance(stop, nullptr);
            if (keepIdle) now_ += left;
            return;
        }
        keepCheckpoint();
    }
}

void Workbench::advance(uint64_t target, std::optional<uint64_t>* lastStep) {
    Machine& m = window_.machine();
    const std::vector<History::Action>& actions = history_.actions();
    for (;;) {
        for (; done_ < actions.size() && actions[done_].tick <= now_; ++done_) apply(actions[done_]);
        if (now_ >= target) return;
        const uint64_t next = done_ < actions.size() ? std::min(actions[done_].tick, target) : target;
        if (!lastStep) {
            tickFast(next - now_, true);
            continue;
        }
        while (now_ < next) {
            if (!m.Moving && m.Running) *lastStep = now_;
            tickExactly();
        }
    }
}

void Workbench::restoreBefore(uint64_t tick) {
    endRun_.reset();
    const History::Checkpoint& c = history_.restore(tick, kExactTail, window_);
    appliedRule_ = c.appliedRule;
    appliedRuleKnown_ = true;
    now_ = c.tick;
    done_ = c.done;
}

bool Workbench::breakpointAhead() {
    stopped_ = breakpoints_.ahead(window_.machine());
    return stopped_.stop != Stop::None;
}

uint64_t Workbench::play(uint64_t count, bool stopWhenStuck) {
    knowAppliedRule();
    truncate();
    stopped_ = {};
    Machine& m = window_.machine();
    const uint64_t start = now_;
    if (!breakpoints_.any() && !stopWhenStuck) {
        tickFast(count, false);
        end_ = now_;
        return now_ - start;
    }
    bool tryFast = true;
    uint64_t played = 0;
    while (played < count) {
        if (breakStop_ != now_ && breakpointAhead()) {
            breakStop_ = now_;
            break;
        }
        if (stopWhenStuck && m.Stuck()) break;
        if (m.Idle()) break;
        // The fast loop on a copy that stops before any step a breakpoint
        // names, then the window's machine follows it exactly.
        if (tryFast && breakStop_ != now_) {
            std::optional<Machine> copy = breakpoints_.fencedCopy(m);
            const uint64_t ahead = copy ? RunTicks(*copy, count - played, true) : 0;
            tryFast = ahead > 0;
            if (ahead > 0) {
                tickFast(ahead, false);
                played += ahead;
                continue;
            }
        }
        tickExactly();
        keepCheckpoint();
        ++played;
    }
    end_ = now_;
    return played;
}

void Workbench::step() {
    knowAppliedRule();
    Machine& m = window_.machine();
    truncate();
    const auto settle = [this, &m] {
        while (m.Moving) {
            tickExactly();
            keepCheckpoint();
        }
    };
    settle();
    const bool wasRunning = m.Running;
    if (!wasRunning) press(run::Event::Kind::Next);
    tickExactly();
    keepCheckpoint();
    settle();
    if (!wasRunning && m.Running) press(run::Event::Kind::Pause);
    end_ = now_;
}

bool Workbench::back() {
    if (now_ == 0) return false;
    const uint64_t from = now_;
    for (uint64_t reach = 16;; reach *= 16) {
        const uint64_t start = from > reach ? from - reach : 0;
        restoreBefore(start);
        advance(start, nullptr);
        std::optional<uint64_t> lastStep;
        advance(from, &lastStep);
        if (lastStep || start == 0) {
            seek(lastStep.value_or(0));
            return true;
        }
    }
}

void Workbench::seek(uint64_t tick) {
    const uint64_t target = std::min(tick, end_);
    restoreBefore(target);
    advance(target, nullptr);
}

std::vector<std::string> Workbench::toEnd(uint64_t maxTicks) {
    beginToEnd(maxTicks);
    return *goOnToEnd(UINT64_MAX);
}

void Workbench::beginToEnd(uint64_t maxTicks) {
    truncate();
    Machine& m = window_.machine();
    // The run takes the machine from where its strip shows the head at rest
    // (WindowModel::DrawAfterFastTicks).
    while (!m.Idle() && !m.Moving && !window_.DrawnAtHead()) tickExactly();
    end_ = now_;
    endRun_ = std::make_unique<EndRun>(window_, now_, maxTicks, history_.interval());
}

std::optional<std::vector<std::string>> Workbench::goOnToEnd(uint64_t budget) {
    if (!endRun_ || !endRun_->goOn(budget)) return std::nullopt;
    const RunEnd run = endRun_->finish(window_, history_.loaded(done_));
    lastRunSeconds_ = run.seconds;
    endRun_->forEachKeptPiece([this](uint64_t tick, const Machine& machine, const form::StatusRecord& shown) {
        history_.keepRun(tick, done_, machine, shown);
    });
    uint64_t from = 0;
    if (endRun_->resumeLastPiece(window_, kExactTail, from)) {
        // The run's last piece again on the window's machine: the rule its
        // last step applied is known, and checkpoints lie near its end.
        now_ = from;
        // A checkpoint a little before the end, for steps back from it.
        tickFast(std::max(from, run.ticks > kLeadIn ? run.ticks - kLeadIn : 0) - from, true);
        tickFast(run.ticks - now_, true);
    } else if (run.ticks > now_) {
        now_ = run.ticks;
        appliedRuleKnown_ = false;
    }
    endRun_.reset();
    end_ = now_;
    return run.lines;
}

std::vector<std::string> Workbench::outcome(uint64_t maxTicks) const {
    return OutcomeLines(window_.machine(), now_, maxTicks, history_.loaded(done_));
}

}  // namespace turing::workbench
