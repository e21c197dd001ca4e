#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"
#include "check/LoadedProgram.h"
#include "core/LoopSeeker.h"
#include "core/Machine.h"
#include "core/StepObserver.h"
#include "form/StatusRecord.h"
#include "programfile/LoadError.h"
#include "programfile/ProgramText.h"
#include "run/Event.h"

namespace turing::pictures {
class SpaceTimeRecorder;
}

namespace turing::run {

// Told each failed load as it happens: the file it read and the failure.
using LoadErrorSink = std::function<void(const std::string& file, const check::FailedLoad& failure)>;

// One window's worth of machine, driven by the runner instead of a user.
// Failed loads are kept in `loadErrors` and told to the sink, if any; like
// the window, the session goes on after them.
class Session {
public:
    Session() : Session(nullptr) {}
    explicit Session(LoadErrorSink onLoadError);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Observers see every load and step from then on; with none the ticks
    // run through the core's fast loop (RunTicks), which ends in the same
    // machine without going through each tick.
    void addObserver(StepObserver* observer) {
        observers_.push_back(observer);
        machine_.AppliedRules = &pending_.rules;
    }
    // The space-time recorder as an observer; while it is the only one, the
    // ticks still run through the fast loop, which tells it the steps.
    void addRecorder(pictures::SpaceTimeRecorder* recorder);

    // The window's start-up with `program` in place of prg1.mt; with `tape`,
    // the file is read once and loaded from memory with its line 2 replaced,
    // failures still located in the file itself.
    void startUp(const std::string& program, const std::optional<std::string>& tape = std::nullopt);
    // The same with a program already in memory.
    void startUp(const ProgramText& text);
    // The same with a program read and parsed once, failures told under `name`.
    void startUp(const check::LoadedProgram& program, std::optional<std::string_view> tape, const std::string& name);
    // The same with any loader in place of the file's; failures are reported under `name`.
    void startWith(const std::function<void(Machine&)>& load, const std::string& name);
    // A load event by `loader` in place of the file's.
    void load(const std::function<void(Machine&)>& loader, const std::string& name);
    void perform(const Event& event);
    // Carries on from a machine another front end ran, as if this session
    // had run it: its fields, `ticks` ticks and `steps` steps since its last
    // Run. Labels are left unwritten; loads and steps from then on write them.
    // With `runStart`, the machine as that Run found it, a loop's first step
    // is sought from there; without, from `machine`.
    void adopt(const Machine& machine, uint64_t ticks, uint64_t steps,
               const std::optional<Machine>& runStart = std::nullopt);
    // Ticks until the machine is idle or `maxTicks` ticks have passed; with
    // `stopWhenStuck`, also stops before a tick whose step would apply no rule.
    // Once the run has gone long it is watched for a loop in short stretches,
    // at doubling intervals, and ends where one is found (loop()); a run
    // that reaches the tick limit after the first look, still running, is
    // tried by the proofs that it never halts (core/NeverHalts.h).
    void runUntilIdle(uint64_t maxTicks, bool stopWhenStuck = false);
    // The same run in pieces, for a caller that must not wait for all of it:
    // the run begun, then gone on with until it ends (true), each call
    // playing about `budget` ticks, or one loop-watching stretch whole.
    // It ends where runUntilIdle ends.
    //
    // A run that reaches the limit still running is looked over once more:
    // its last ticks, from a copy kept on the way, for any loop that begins
    // and repeats twice within them (LoopSeeker::beginToLimit).
    struct IdleRun {
        uint64_t left = 0;
        uint64_t seekAt = 0;
        bool stopWhenStuck = false;
        // A look for a loop, begun and not yet ended.
        LoopSeeker look;
        bool looking = false;
        // The last look's ticks, the run as it stood before them and its
        // steps then, and whether that look is playing on the copy.
        uint64_t toLimit = 0;
        std::optional<Machine> beforeLimit;
        uint64_t beforeLimitSteps = 0;
        bool lookingToLimit = false;
        // Whether the proofs that it never halts were tried: once, at the
        // tick limit; they cost nothing to a run that halts before it.
        bool proofsTried = false;
    };
    IdleRun beginRunUntilIdle(uint64_t maxTicks, bool stopWhenStuck);
    bool goOn(IdleRun& run, uint64_t budget);
    // Whether runs are watched for loops and tried by the proofs (the
    // default); without, a machine that loops runs to the limit.
    void seekLoops(bool on) { seekLoops_ = on; }
    // The loop that ended the last runUntilIdle, if one did.
    const std::optional<Loop>& loop() const { return loop_; }

    const Machine& machine() const { return machine_; }
    const form::StatusRecord& view() const { return view_; }
    const std::vector<check::FailedLoad>& loadErrors() const { return loadErrors_; }
    uint64_t ticks() const { return ticks_; }
    // Steps since the last Run, counted in 64 bits: CallCount wraps at 2^31.
    uint64_t steps() const { return steps_; }
    // Memory ran out during a tick; the machine stays as it was then and
    // further events do nothing.
    bool outOfMemory() const { return outOfMemory_; }

private:
    template <bool kRecorded>
    struct FastWatcher;

    bool onlyRecorder() const { return observers_.size() == 1 && recorder_ != nullptr; }
    // RunTicks, the recorder told each step when it is the only observer;
    // returns the ticks played.
    uint64_t fastTicks(uint64_t maxTicks, bool stopWhenStuck);
    void tick(uint64_t count);
    // Plays ticks as runUntilIdle does, fewer than CallCount can wrap over.
    uint64_t playUntilIdle(uint64_t maxTicks, bool stopWhenStuck);
    // Goes on with `seeker`'s look for up to `maxTicks` ticks; returns the
    // ticks played. Once the look ends, loop() tells what it found.
    uint64_t seekLoop(LoopSeeker& seeker, uint64_t maxTicks);
    // Keeps the loop `seeker` found, from its first step.
    void keepLoop(const LoopSeeker& seeker);
    // Keeps the copy the look to the limit starts from, when it is due.
    void keepBeforeLimit(IdleRun& run);
    // Begins the look to the limit where the run ended at the limit still
    // running; false when there is none to play.
    bool beginLookToLimit(IdleRun& run);
    // For a run out of ticks, still running after the seeker's looks, once:
    // the proof that it never halts, from where the run began or else from
    // where it stands.
    void proveNeverHalts(IdleRun& run);
    // Runs `play`, then counts its steps; memory running out ends it.
    template <typename Play>
    void counted(Play play);
    void countSteps();
    void restartCount();
    void observedTick();
    void load(const std::string& file);
    void reportLoadError(const LoadError& error, const std::string& file);
    void notifyLoad();
    // Records the step that is about to run in `state`, then the one that ran.
    void beginStep(int32_t state);
    void endStep();
    // Keeps where a loop's first step is sought from: `machine`, `steps`
    // steps into the run, or as it will be when Run's first step begins.
    void keepStart(const Machine& machine, uint64_t steps);
    void keepRunStart(const Machine& machine);

    Machine machine_;
    form::StatusRecord view_;
    LoadErrorSink onLoadError_;
    std::vector<check::FailedLoad> loadErrors_;
    uint64_t ticks_ = 0;
    uint64_t steps_ = 0;
    int32_t countedCalls_ = 0;  // CallCount when steps_ was last brought up to date
    bool outOfMemory_ = false;
    std::optional<Loop> loop_;
    bool seekLoops_ = true;
    // Where the run stood `runStartSteps_` steps in, before every tick since;
    // none once an event other than a tick came between.
    std::optional<Machine> runStart_;
    uint64_t runStartSteps_ = 0;
    std::vector<StepObserver*> observers_;
    pictures::SpaceTimeRecorder* recorder_ = nullptr;
    StepRecord pending_;
};

}  // namespace turing::run
