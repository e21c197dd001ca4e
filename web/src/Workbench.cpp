#include "web/src/Workbench.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "check/Check.h"
#include "core/FastRun.h"
#include "core/MachineFields.h"
#include "pictures/SpaceTimePicture.h"
#include "run/Session.h"
#include "run/Summary.h"

namespace turing::web {

namespace {

// At most this many checkpoints, holding at most this many bytes of tape
// and rule lines: past either, every second one goes and the interval
// doubles. The first, the start-up, always stays.
constexpr std::size_t kMostCheckpoints = 32;
constexpr std::size_t kCheckpointBudget = std::size_t{64} << 20;
constexpr uint64_t kFirstInterval = 1024;
// The last ticks of a fast stretch tick one by one, so the rule the last
// step applied is known: a running machine steps at least every four ticks.
constexpr uint64_t kExactTail = 8;

// A replayed load reads the bytes the file held then from here.
constexpr const char* kReplayedFile = "/tmp/workbench-load";
constexpr const char* kMissingFile = "/tmp/workbench-missing";

std::shared_ptr<const std::string> ReadBytes(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return nullptr;
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file a replayed load opens: the bytes as they were, or none.
std::string ReplayedFile(const std::shared_ptr<const std::string>& bytes) {
    if (!bytes) return kMissingFile;
    std::ofstream(kReplayedFile, std::ios::binary | std::ios::trunc) << *bytes;
    return kReplayedFile;
}

void (Machine::*Operation(run::Event::Kind kind))() {
    using Kind = run::Event::Kind;
    switch (kind) {
    case Kind::Run: return &Machine::Run;
    case Kind::Pause: return &Machine::Pause;
    case Kind::Next: return &Machine::Resume;
    case Kind::Halt: return &Machine::Halt;
    case Kind::Left: return &Machine::RequestMoveLeft;
    case Kind::Right: return &Machine::RequestMoveRight;
    case Kind::Tick:
    case Kind::Load: break;
    }
    return &Machine::Tick;
}

// The state a fenced rule is moved to: no step is ever in it.
constexpr int32_t kNowhere = INT32_MIN;

// Steps since the last Run, as the runner counts them; exact below 2^32.
uint64_t StepsSinceRun(const Machine& m) { return static_cast<uint32_t>(m.CallCount); }

}  // namespace

// The machine without its rules (kept shared), what the window showed, and
// the rule the last step applied.
struct Workbench::Checkpoint {
    uint64_t tick = 0;
    std::size_t done = 0;
    Machine machine;
    std::shared_ptr<const RuleTable> rules;
    form::StatusRecord record;
    PageForm::Strip strip;
    std::size_t appliedRule = 0;

    std::size_t bytes() const {
        std::size_t lines = 0;
        for (const std::string& line : record.ruleList()) lines += line.size() + sizeof line;
        return machine.Tape.size() + lines + strip.plan.size() * sizeof(int32_t);
    }
};

Workbench::Workbench(PageForm& form) : form_(form), interval_(kFirstInterval) {}

Workbench::~Workbench() = default;

std::string Workbench::startUp(const std::string& fileName) {
    startupName_ = fileName;
    startupBytes_ = ReadBytes(fileName);
    const std::string error = form_.StartUp(fileName);
    now_ = end_ = 0;
    actions_.clear();
    done_ = 0;
    checkpoints_.clear();
    rules_.reset();
    pictureRun_.reset();
    keepCheckpoint();
    return error;
}

void Workbench::truncate() {
    if (now_ == end_ && done_ == actions_.size()) return;
    actions_.resize(done_);
    end_ = now_;
    std::erase_if(checkpoints_, [this](const Checkpoint& c) { return c.tick > now_; });
    if (pictureTicks_ > now_ || pictureDone_ > done_) pictureRun_.reset();
}

void Workbench::record(const Action& action) {
    truncate();
    actions_.push_back(action);
    done_ = actions_.size();
}

std::string Workbench::apply(const Action& action) {
    if (action.event.kind == run::Event::Kind::Load) {
        rules_.reset();
        return form_.LoadProgram(ReplayedFile(action.bytes));
    }
    return form_.Operate(Operation(action.event.kind));
}

void Workbench::knowAppliedRule() {
    if (!appliedRuleKnown_) seek(now_);
}

std::size_t Workbench::appliedRule() {
    knowAppliedRule();
    return appliedRule_;
}

std::string Workbench::load(const std::string& fileName) {
    knowAppliedRule();
    Action action{now_, run::Event{run::Event::Kind::Load, 1, fileName}, ReadBytes(fileName)};
    record(action);
    rules_.reset();
    return form_.LoadProgram(fileName);
}

std::string Workbench::press(run::Event::Kind kind) {
    knowAppliedRule();
    Action action{now_, run::Event{kind, 1, {}}, nullptr};
    record(action);
    return apply(action);
}

void Workbench::tickExactly() {
    Machine& m = form_.machine();
    const bool steps = !m.Moving && m.Running;
    m.AppliedRules = &applied_;
    m.Tick();
    m.AppliedRules = nullptr;
    if (steps) appliedRule_ = applied_.empty() ? 0 : applied_.back();
    ++now_;
}

void Workbench::tickFast(uint64_t count, bool keepIdle) {
    Machine& m = form_.machine();
    for (uint64_t left = count; left > 0;) {
        if (m.Idle()) {
            // Ticks of an idle machine change nothing.
            if (keepIdle) now_ += left;
            return;
        }
        // The fast loop does not draw: it starts where the drawing is the
        // one it leaves (PageForm::DrawAfterFastTicks).
        if (left <= kExactTail || !(m.Moving || form_.DrawnAtHead())) {
            tickExactly();
            --left;
            keepCheckpoint();
            continue;
        }
        const uint64_t due = checkpoints_.back().tick + interval_;
        const uint64_t stretch = std::min(left - kExactTail, due > now_ ? due - now_ : interval_);
        const uint64_t played = RunTicks(m, stretch, false);
        now_ += played;
        left -= played;
        form_.DrawAfterFastTicks();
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
    Machine& m = form_.machine();
    for (;;) {
        for (; done_ < actions_.size() && actions_[done_].tick <= now_; ++done_) apply(actions_[done_]);
        if (now_ >= target) return;
        const uint64_t next = done_ < actions_.size() ? std::min(actions_[done_].tick, target) : target;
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
    auto at = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), tick,
                               [](uint64_t t, const Checkpoint& c) { return t < c.tick; });
    const Checkpoint& c = *std::prev(at);
    Machine& m = form_.machine();
    if (c.rules != rules_ || !rules_) {
        m.Rules = *c.rules;
        rules_ = c.rules;
    }
    RuleTable rules = std::move(m.Rules);
    m = c.machine;
    m.Rules = std::move(rules);
    m.View = &form_;
    m.AppliedRules = nullptr;
    form_.Restore(c.record, c.strip);
    appliedRule_ = c.appliedRule;
    appliedRuleKnown_ = true;
    now_ = c.tick;
    done_ = c.done;
}

void Workbench::keepCheckpoint() {
    if (!checkpoints_.empty() && now_ < checkpoints_.back().tick + interval_) return;
    Machine& m = form_.machine();
    if (!rules_) rules_ = std::make_shared<const RuleTable>(m.Rules);
    Checkpoint c;
    c.tick = now_;
    c.done = done_;
    RuleTable rules = std::move(m.Rules);
    c.machine = m;
    m.Rules = std::move(rules);
    c.machine.View = nullptr;
    c.rules = rules_;
    c.record = form_;
    c.strip = form_.strip();
    c.appliedRule = appliedRule_;
    checkpoints_.push_back(std::move(c));
    while (checkpoints_.size() > kMostCheckpoints ||
           (checkpoints_.size() > 2 && checkpointBytes() > kCheckpointBudget)) {
        std::vector<Checkpoint> kept;
        for (std::size_t i = 0; i < checkpoints_.size(); ++i)
            if (i % 2 == 0 || i + 1 == checkpoints_.size()) kept.push_back(std::move(checkpoints_[i]));
        checkpoints_ = std::move(kept);
        interval_ *= 2;
    }
}

std::vector<std::string> Workbench::events() const {
    std::vector<std::string> words;
    uint64_t at = 0;
    const auto ticksTo = [&words, &at](uint64_t tick) {
        if (tick > at) words.push_back(run::EventWord(run::Event{run::Event::Kind::Tick, tick - at, {}}));
        at = tick;
    };
    for (std::size_t i = 0; i < done_; ++i) {
        ticksTo(actions_[i].tick);
        words.push_back(run::EventWord(actions_[i].event));
    }
    ticksTo(now_);
    return words;
}

std::size_t Workbench::checkpoints() const { return checkpoints_.size(); }

std::size_t Workbench::checkpointBytes() const {
    std::size_t bytes = 0;
    for (const Checkpoint& c : checkpoints_) bytes += c.bytes();
    return bytes;
}

std::size_t Workbench::ruleBreakAhead() const {
    const Machine& m = form_.machine();
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (ruleBreaks_.empty() || n <= 0) return 0;
    // The rules the step would apply, as Machine::Step finds them.
    const auto last = static_cast<std::size_t>(n);
    const char symbol = m.HeadCell();
    int32_t state = m.CurState;
    for (std::size_t from = 1; state != 0;) {
        const std::size_t i = m.Rules.findFirst(state, symbol, from, last);
        if (i == 0 || ruleBreaks_.contains(i)) return i;
        const TRule& rule = m.Rules[i];
        if (rule.Action != kActionHold || i == last) return 0;
        state = rule.ToState;
        from = i + 1;
    }
    return 0;
}

bool Workbench::breakpointAhead() {
    const Machine& m = form_.machine();
    if (m.Moving || !m.Running) return false;
    if (stateBreaks_.contains(m.CurState)) {
        stopped_ = Stop::State;
        return true;
    }
    stoppedRule_ = ruleBreakAhead();
    if (stoppedRule_ == 0) return false;
    stopped_ = Stop::Rule;
    return true;
}

std::optional<Machine> Workbench::fencedCopy() const {
    const Machine& m = form_.machine();
    const int64_t n = m.Rules.tried(m.RuleCount);
    if (n <= 0 || stateBreaks_.contains(0)) return std::nullopt;
    const auto last = static_cast<std::size_t>(n);
    const auto fenced = [this, &m](std::size_t i) {
        return ruleBreaks_.contains(i) || stateBreaks_.contains(m.Rules[i].FromState);
    };
    std::set<int32_t> fencedFrom;
    for (std::size_t i = 1; i <= last; ++i)
        if (fenced(i)) fencedFrom.insert(m.Rules[i].FromState);
    for (std::size_t i = 1; i <= last; ++i) {
        const TRule& rule = m.Rules[i];
        if (rule.FromState == kNowhere || rule.ToState == kNowhere) return std::nullopt;
        // An H rule may chain into a fenced one within a step, which would
        // then apply part of its rules instead of stopping before it.
        if (rule.Action == kActionHold && fencedFrom.contains(rule.ToState)) return std::nullopt;
    }
    // A fenced rule with a later one for the same state and symbol would
    // hand the step to that one.
    for (const std::size_t i : ruleBreaks_) {
        if (i > last) continue;
        for (std::size_t j = i + 1; j <= last; ++j)
            if (!fenced(j) && m.Rules[j].FromState == m.Rules[i].FromState && m.Rules[j].Symbol == m.Rules[i].Symbol)
                return std::nullopt;
    }
    Machine copy = m;
    copy.View = nullptr;
    copy.AppliedRules = nullptr;
    for (std::size_t i = 1; i <= last; ++i) {
        if (!fenced(i)) continue;
        TRule rule = m.Rules[i];
        rule.FromState = kNowhere;
        copy.Rules.set(i, rule);
    }
    return copy;
}

uint64_t Workbench::play(uint64_t count, bool stopWhenStuck) {
    knowAppliedRule();
    truncate();
    stopped_ = Stop::None;
    Machine& m = form_.machine();
    const uint64_t start = now_;
    if (!hasBreakpoints() && !stopWhenStuck) {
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
            std::optional<Machine> copy = fencedCopy();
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
    Machine& m = form_.machine();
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
    truncate();
    Machine& m = form_.machine();
    // The window's machine takes the run's end without drawing, from where
    // its strip shows the head at rest (PageForm::DrawAfterFastTicks).
    while (!m.Idle() && !m.Moving && !form_.DrawnAtHead()) tickExactly();
    run::Session run(nullptr);
    run.adopt(m, now_, StepsSinceRun(m));
    const auto started = std::chrono::steady_clock::now();
    run.runUntilIdle(maxTicks, true);
    lastRunSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (run.ticks() > now_) {
        VisitMachineFields([&m, &run](const char*, auto member) {
            if constexpr (!std::is_same_v<std::remove_reference_t<decltype(m.*member)>, RuleTable>)
                m.*member = run.machine().*member;
        });
        for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label) {
            const auto which = static_cast<StatusLabel>(label);
            if (run.view().written(which)) form_.SetLabel(which, run.view().text(which));
        }
        form_.DrawAfterFastTicks();
        now_ = run.ticks();
        appliedRuleKnown_ = false;
    }
    end_ = now_;
    std::vector<std::string> lines{run::OutcomeText(run, false, maxTicks)};
    if (run.loop()) lines.push_back(run::LoopText(*run.loop()));
    diagnose(run, lines);
    return lines;
}

std::vector<std::string> Workbench::outcome(uint64_t maxTicks) const {
    run::Session run(nullptr);
    const Machine& m = form_.machine();
    run.adopt(m, now_, StepsSinceRun(m));
    std::vector<std::string> lines{run::OutcomeText(run, false, maxTicks)};
    diagnose(run, lines);
    return lines;
}

// As the runner's summary does for a run that did not halt: the --check
// findings on the program last loaded, first the look-alike of a letter
// the machine is stuck on.
void Workbench::diagnose(const run::Session& run, std::vector<std::string>& lines) const {
    if (run::Halted(run)) return;
    std::string name = startupName_;
    const std::string* bytes = startupBytes_.get();
    for (std::size_t k = done_; k-- > 0;) {
        if (actions_[k].event.kind != run::Event::Kind::Load) continue;
        name = actions_[k].event.file;
        bytes = actions_[k].bytes.get();
        break;
    }
    if (!bytes) return;
    const Machine& m = run.machine();
    std::optional<check::StuckAt> stuck;
    if (m.Stuck()) stuck = check::StuckAt{m.CurState, m.HeadCell()};
    const std::string shown = std::filesystem::path(name).filename().string();
    for (const check::Finding& finding : check::Diagnose(*bytes, std::nullopt, stuck))
        lines.push_back(check::FindingLine(shown, finding));
}

void Workbench::setRuleBreakpoint(std::size_t position, bool on) {
    if (on) ruleBreaks_.insert(position);
    else ruleBreaks_.erase(position);
}

void Workbench::setStateBreakpoint(int32_t state, bool on) {
    if (on) stateBreaks_.insert(state);
    else stateBreaks_.erase(state);
}

pictures::Picture Workbench::picture() {
    if (pictureRun_ && (pictureTicks_ > now_ || pictureDone_ > done_)) pictureRun_.reset();
    if (!pictureRun_) {
        pictureRun_ = std::make_unique<run::Session>(nullptr);
        recorder_ = std::make_unique<pictures::SpaceTimeRecorder>();
        pictureRun_->addRecorder(recorder_.get());
        pictureRun_->startUp(ReplayedFile(startupBytes_));
        pictureTicks_ = 0;
        pictureDone_ = 0;
    }
    const auto tickTo = [this](uint64_t tick) {
        if (tick > pictureTicks_) pictureRun_->perform(run::Event{run::Event::Kind::Tick, tick - pictureTicks_, {}});
        pictureTicks_ = tick;
    };
    for (; pictureDone_ < done_; ++pictureDone_) {
        const Action& action = actions_[pictureDone_];
        tickTo(action.tick);
        run::Event event = action.event;
        if (event.kind == run::Event::Kind::Load) event.file = ReplayedFile(action.bytes);
        pictureRun_->perform(event);
    }
    tickTo(now_);
    return pictures::DrawSpaceTime(*recorder_, pictureRun_->ticks());
}

}  // namespace turing::web
