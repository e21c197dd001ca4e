#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "form/StatusRecord.h"
#include "run/Event.h"
#include "workbench/ProgramBytes.h"
#include "workbench/WindowModel.h"

namespace turing::run {
class Session;
}

namespace turing::workbench {

// The time line of one run on the window's machine: what the user did and
// when, as the runner's events, and checkpoints of the machine and of what
// the window showed, from which any point of it is replayed.
//
// Positions count ticks since the run's start; the user's actions at a
// position come before its next tick. Checkpoints are kept at most every
// interval() ticks, at most kMostCheckpoints of them and kCheckpointBudget
// bytes: past either every second one goes (the first and the last stay)
// and the interval doubles, so they stay spread over the whole run.
class History {
public:
    // Many, so a point anywhere in a long run is a short replay away.
    static constexpr std::size_t kMostCheckpoints = 1024;
    static constexpr std::size_t kCheckpointBudget = std::size_t{64} << 20;
    static constexpr uint64_t kFirstInterval = 1024;

    struct Action {
        uint64_t tick = 0;
        run::Event event;
        ProgramBytes bytes;  // a load's
    };
    // The machine without its rules (kept shared), what the window showed,
    // and the rule the last step applied.
    struct Checkpoint {
        uint64_t tick = 0;
        std::size_t done = 0;  // actions before it
        Machine machine;
        std::shared_ptr<const RuleTable> rules;
        form::StatusRecord record;
        WindowModel::Strip strip;
        std::size_t appliedRule = 0;
        // False for one laid by a run that did not list its rules: a replay
        // of a few ticks from it tells the rule.
        bool appliedRuleKnown = true;
        std::size_t bytes = 0;  // of tape, rule lines and the strip's plan
    };

    // How a time line began: the window's start-up with the program, or,
    // when `before` is set, that machine halted, the program loaded and Run.
    struct Start {
        LoadedProgram program;
        std::optional<Machine> before;
        // The runner's events from the window's start-up to this start.
        std::vector<std::string> earlier;
        // False for a start that loaded and left Run to the user.
        bool pressedRun = true;
    };
    // A new time line, whose first checkpoint is the window as it stands now.
    void begin(Start start, WindowModel& window);
    const Start& start() const { return start_; }
    // The program the machine last loaded with `done` actions done: the
    // start-up's or a later load's.
    LoadedProgram loaded(std::size_t done) const;

    const std::vector<Action>& actions() const { return actions_; }
    void record(Action action) { actions_.push_back(std::move(action)); }
    // Forgets the actions from `done` on and the checkpoints after `tick`.
    void truncate(uint64_t tick, std::size_t done);

    // Keeps a checkpoint of the window at `tick` if one is due there.
    void keep(uint64_t tick, std::size_t done, WindowModel& window, std::size_t appliedRule);
    // The same for a machine a run without the window reached, with what the
    // window would show there; the rule its last step applied is not known.
    void keepRun(uint64_t tick, std::size_t done, const Machine& machine, const form::StatusRecord& record);
    // The tick by which the next checkpoint is due.
    uint64_t nextDue() const { return checkpoints_.back().tick + interval_; }
    uint64_t interval() const { return interval_; }
    // Puts the window back as the last checkpoint at or before `tick` found
    // it, of those that know the applied rule or are `least` ticks or more
    // before `tick`, and returns that checkpoint.
    const Checkpoint& restore(uint64_t tick, uint64_t least, WindowModel& window);

    std::size_t checkpoints() const { return checkpoints_.size(); }
    const std::vector<Checkpoint>& kept() const { return checkpoints_; }
    std::size_t checkpointBytes() const { return bytes_; }

    // The events from the window's start-up (those before this time line's
    // start, then its first `done` actions up to `tick`) as the runner's
    // event words: the same run is `turing-run PROGRAM EVENT...`.
    std::vector<std::string> events(std::size_t done, uint64_t tick) const;

private:
    void add(Checkpoint c);
    void thin();

    Start start_;
    std::vector<Action> actions_;
    std::vector<Checkpoint> checkpoints_;
    std::size_t bytes_ = 0;  // theirs in all
    uint64_t interval_ = kFirstInterval;
    // The machine's rules as last kept, shared by checkpoints while they hold.
    std::shared_ptr<const RuleTable> rules_;
};

// A replay of a time line on a session of its own: its start, then each
// action in turn between the ticks.
void ReplayStart(const History::Start& start, run::Session& session);
void ReplayAction(const History::Action& action, run::Session& session);

}  // namespace turing::workbench
