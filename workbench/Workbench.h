#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pictures/Picture.h"
#include "run/Event.h"
#include "workbench/Breakpoints.h"
#include "workbench/ConfigurationLines.h"
#include "workbench/History.h"
#include "workbench/PictureReplay.h"
#include "workbench/ProgramBytes.h"
#include "workbench/RunToEnd.h"
#include "workbench/WindowModel.h"

namespace turing::workbench {

// The student's workbench around the window's machine. Every tick and every
// user action on the machine goes through it and is kept in the history, so
// any point of the run so far can be shown again exactly: the machine is
// restored from the nearest checkpoint and the ticks and events after it
// are replayed. Breakpoints stop ticks before a step.
class Workbench {
public:
    using Stop = Breakpoints::Stop;

    explicit Workbench(WindowModel& window);

    // The window's start-up, a load and a button (Run, Pause, Next, Halt,
    // Left, Right): each returns the error box's text. The start-up begins
    // the history. `name` is the file's name in the events. A kind no
    // button presses (a tick, a load) is std::invalid_argument, and nothing
    // is recorded.
    std::string startUp(ProgramBytes program, const std::string& name);
    std::string load(ProgramBytes program, const std::string& name);
    std::string press(run::Event::Kind kind);
    // A fresh run of a program: Halt, the load and Run, as the runner
    // starts one; returns the error box's text. Once the program loaded it
    // begins a new time line and picture: the run before is dropped (its
    // events stay in events()). A load that fails stays in the time line.
    // Without `pressRun` the new time line begins before Run, which the user
    // then presses.
    std::string begin(ProgramBytes program, const std::string& name, bool pressRun = true);

    // Plays up to `count` ticks, stopping when the machine comes to rest,
    // before a step a breakpoint names (unless one stopped it just there: a
    // run goes on from it) and, with `stopWhenStuck`, before a step that
    // would apply no rule. Returns the ticks played.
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
    // The same in pieces: begun, then gone on with, about `budget` ticks a
    // call, until it returns the outcome lines; the window shows the
    // machine as it was until then. Anything else done on the workbench
    // before drops the run.
    void beginToEnd(uint64_t maxTicks);
    std::optional<std::vector<std::string>> goOnToEnd(uint64_t budget);
    // How long the last toEnd's run took, before the window's machine followed it.
    double lastRunSeconds() const { return lastRunSeconds_; }
    // The outcome lines for the machine as it stands, after `maxTicks` ticks
    // were allowed.
    std::vector<std::string> outcome(uint64_t maxTicks) const;

    Breakpoints& breakpoints() { return breakpoints_; }
    const Breakpoints& breakpoints() const { return breakpoints_; }
    // Why the last play stopped early, and before which rule.
    Stop stopped() const { return stopped_.stop; }
    std::size_t stoppedRule() const { return stopped_.rule; }

    uint64_t ticks() const { return now_; }
    // The last tick the history holds.
    uint64_t end() const { return end_; }
    // The table position of the last rule the last step applied; 0 for none.
    // After a run to the end it is worked out when first asked for.
    std::size_t appliedRule();

    // The history up to the current position as the runner's events: the
    // same run is `turing-run PROGRAM EVENT...`.
    std::vector<std::string> events() const { return history_.events(done_, now_); }

    // The run so far as configurations, a step a line: how many steps it
    // has, and steps `first` to `last` of it.
    uint64_t configurationCount() const { return ConfigurationCount(history_, done_, window_.machine()); }
    std::vector<ConfigurationLine> configurations(uint64_t first, uint64_t last) const {
        return ConfigurationLines(history_, done_, now_, first, last);
    }

    // The space-time picture of the run up to the current position, as the
    // runner's --png draws it.
    pictures::Picture picture() { return picture_.draw(history_, done_, now_); }
    // The same in pieces: brings the picture's run at most about `budget`
    // ticks nearer the current position, true once there; then
    // drawnPicture() is the picture.
    bool approachPicture(uint64_t budget) { return picture_.approach(history_, done_, now_, budget); }
    pictures::Picture drawnPicture() const { return picture_.draw(); }
    uint64_t pictureMoves() const { return picture_.moves(); }
    std::size_t checkpoints() const { return history_.checkpoints(); }
    std::size_t checkpointBytes() const { return history_.checkpointBytes(); }

private:
    void beginTimeLine(History::Start start);
    // Drops the history after the current position: the user acts here.
    void truncate();
    void record(History::Action action);
    std::string apply(const History::Action& action);
    void keepCheckpoint() { history_.keep(now_, done_, window_, appliedRule_); }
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
    // Replays up to the current position if the applied rule is not known.
    void knowAppliedRule();
    // Whether a breakpoint names the step the next tick would take; notes which.
    bool breakpointAhead();

    WindowModel& window_;
    History history_;
    Breakpoints breakpoints_;
    PictureReplay picture_;
    std::vector<std::size_t> applied_;
    std::size_t appliedRule_ = 0;
    // False after a run to the end, whose rules the fast loop did not list:
    // the run is then replayed once on the window's machine, from the
    // checkpoint before it, when the rule or a new action needs it.
    bool appliedRuleKnown_ = true;
    uint64_t now_ = 0;
    uint64_t end_ = 0;
    std::size_t done_ = 0;  // actions at or before now_
    Breakpoints::Hit stopped_;
    // Where a breakpoint last stopped the ticks: a run goes on from there.
    std::optional<uint64_t> breakStop_;
    double lastRunSeconds_ = 0;
    std::unique_ptr<EndRun> endRun_;
};

}  // namespace turing::workbench
