#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "form/StatusRecord.h"
#include "pictures/Picture.h"
#include "run/Event.h"
#include "web/src/PageForm.h"

namespace turing::pictures {
class SpaceTimeRecorder;
}

namespace turing::run {
class Session;
}

namespace turing::web {

// The student's workbench around the window's machine. Every tick and every
// user action on the machine goes through it and is kept as the runner's
// events, so any point of the run so far can be shown again exactly: the
// machine is restored from the nearest checkpoint and the ticks and events
// after it are replayed. Breakpoints stop ticks before a step.
//
// Positions count ticks since the start-up; the user's actions at a
// position come before its next tick.
class Workbench {
public:
    // Where a breakpoint stopped, or that none did.
    enum class Stop { None, Rule, State };

    explicit Workbench(PageForm& form);
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The window's start-up, a load and a button (Run, Pause, Next, Halt,
    // Left, Right): each returns the error box's text. The start-up begins
    // the history.
    std::string startUp(const std::string& fileName);
    std::string load(const std::string& fileName);
    std::string press(run::Event::Kind kind);

    // Plays up to `count` ticks, stopping when the machine comes to rest,
    // before a step a breakpoint names
    // (unless one stopped it just there: a run goes on from it) and, with
    // `stopWhenStuck`, before a step that would apply no rule. Returns the
    // ticks played.
    uint64_t play(uint64_t count, bool stopWhenStuck);
    // One step: the rest of a move playing, the tick that steps and the
    // ticks of the move it asks for. A machine that is not running is let
    // run for it (Next) and paused after it (Pause), as a user would.
    void step();
    // To the start of the last step before the current position, or to the
    // start-up when there is none. False at the start-up.
    bool back();
    // To any position of the run so far.
    void seek(uint64_t tick);
    // To the halt, a loop or the tick limit as the runner gets there, with
    // its loop seeker; returns the runner's outcome lines ("outcome", for a
    // loop "loops", and "check" for a run that did not halt).
    std::vector<std::string> toEnd(uint64_t maxTicks);
    // How long the last toEnd's run took, before the window's machine followed it.
    double lastRunSeconds() const { return lastRunSeconds_; }
    // The outcome lines for the machine as it stands, after `maxTicks` ticks
    // were allowed.
    std::vector<std::string> outcome(uint64_t maxTicks) const;

    void setRuleBreakpoint(std::size_t position, bool on);
    void setStateBreakpoint(int32_t state, bool on);
    bool hasBreakpoints() const { return !ruleBreaks_.empty() || !stateBreaks_.empty(); }
    // Why the last play stopped early.
    Stop stopped() const { return stopped_; }
    // The rule a breakpoint stopped before.
    std::size_t stoppedRule() const { return stoppedRule_; }

    uint64_t ticks() const { return now_; }
    // The last tick the history holds.
    uint64_t end() const { return end_; }
    // The table position of the last rule the last step applied; 0 for none.
    // After a run to the end it is worked out when first asked for.
    std::size_t appliedRule();

    // The history up to the current position as the runner's events: the
    // same run is `turing-run PROGRAM EVENT...` (a load names the page's file).
    std::vector<std::string> events() const;

    // The space-time picture of the run up to the current position, as the
    // runner's --png draws it.
    pictures::Picture picture();
    // Checkpoints kept and the bytes they hold, for the page's figures.
    std::size_t checkpoints() const;
    std::size_t checkpointBytes() const;

private:
    struct Action {
        uint64_t tick = 0;
        run::Event event;
        // A load's file as it was then; null when it could not be read.
        std::shared_ptr<const std::string> bytes;
    };
    struct Checkpoint;

    // Drops the history after the current position: the user acts here.
    void truncate();
    void record(const Action& action);
    std::string apply(const Action& action);
    // One tick as the window plays it, noting the rule it applies.
    void tickExactly();
    // Plays `count` ticks with no action between, by the fast loop where the
    // strip allows; the last few tick by tick, so the applied rule is known.
    // Ticks after the machine comes to rest count only with `keepIdle`.
    void tickFast(uint64_t count, bool keepIdle);
    // Replays the history from the current position to `target`; with
    // `lastStep`, tick by tick, noting where the last step began.
    void advance(uint64_t target, std::optional<uint64_t>* lastStep);
    void restoreBefore(uint64_t tick);
    void diagnose(const run::Session& run, std::vector<std::string>& lines) const;
    void keepCheckpoint();
    // Replays up to the current position if the applied rule is not known.
    void knowAppliedRule();
    // A copy of the machine for the core's fast loop with breakpoints set:
    // the rules they name (a state's: all its rules) moved to a state no step
    // is in, so the loop stops before such a step as before one that applies
    // no rule. None where that could change a step instead: an H rule that
    // chains into such a rule, or a later rule that would apply in its place.
    std::optional<Machine> fencedCopy() const;
    // Whether a breakpoint names the step the next tick would take; notes which.
    bool breakpointAhead();
    // The breakpointed rule among those the next step would apply, or 0.
    std::size_t ruleBreakAhead() const;

    PageForm& form_;
    std::vector<std::size_t> applied_;
    std::size_t appliedRule_ = 0;
    // False after a run to the end, whose rules the fast loop did not list:
    // the run is then replayed once on the window's machine, from the
    // checkpoint before it, when the rule or a new action needs it.
    bool appliedRuleKnown_ = true;
    uint64_t now_ = 0;
    uint64_t end_ = 0;
    std::vector<Action> actions_;
    std::size_t done_ = 0;  // actions at or before now_
    std::vector<Checkpoint> checkpoints_;
    uint64_t interval_;
    // The machine's rules as last kept, shared by checkpoints until a load.
    std::shared_ptr<const RuleTable> rules_;
    std::set<std::size_t> ruleBreaks_;
    std::set<int32_t> stateBreaks_;
    Stop stopped_ = Stop::None;
    std::size_t stoppedRule_ = 0;
    // Where a breakpoint last stopped the ticks: a run goes on from there.
    std::optional<uint64_t> breakStop_;
    double lastRunSeconds_ = 0;
    std::string startupName_;
    std::shared_ptr<const std::string> startupBytes_;

    // The picture's own run of the history, with the recorder, brought up
    // to the current position when asked for.
    std::unique_ptr<run::Session> pictureRun_;
    std::unique_ptr<pictures::SpaceTimeRecorder> recorder_;
    uint64_t pictureTicks_ = 0;
    std::size_t pictureDone_ = 0;
};

}  // namespace turing::web
