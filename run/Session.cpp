#include "run/Session.h"

#include <algorithm>
#include <new>
#include <optional>

#include "check/LoadDiagnostic.h"
#include "core/FastRun.h"
#include "core/LoopStart.h"
#include "core/NeverHalts.h"
#include "pictures/SpaceTimeRecorder.h"
#include "programfile/FileContents.h"
#include "programfile/Loader.h"
#include "run/EventButton.h"

namespace turing::run {

Session::Session(LoadErrorSink onLoadError) : onLoadError_(std::move(onLoadError)) { machine_.View = &view_; }

void Session::addRecorder(pictures::SpaceTimeRecorder* recorder) {
    observers_.push_back(recorder);
    recorder_ = recorder;
}

void Session::reportLoadError(const LoadError& error, const std::string& file) {
    loadErrors_.push_back(check::FailedLoadOf(error));
    if (onLoadError_) onLoadError_(file, loadErrors_.back());
}

void Session::notifyLoad() {
    for (StepObserver* observer : observers_) observer->onLoad(machine_);
}

namespace {

// Fewer ticks than this make fewer calls than CallCount can wrap over, so
// the calls of such a stretch are told exactly by its difference.
constexpr uint64_t kCountedStretch = uint64_t{1} << 31;

}  // namespace

void Session::countSteps() {
    steps_ += static_cast<uint32_t>(machine_.CallCount) - static_cast<uint32_t>(countedCalls_);
    countedCalls_ = machine_.CallCount;
}

// Run sets CallCount to 0 before its step.
void Session::restartCount() {
    steps_ = 0;
    countedCalls_ = 0;
}

template <typename Play>
void Session::counted(Play play) {
    if (outOfMemory_) return;
    try {
        play();
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
    }
    countSteps();
}

void Session::beginStep(int32_t state) {
    pending_.tick = ticks_;
    pending_.fromState = state;
    pending_.headPos = machine_.HeadPos;
    pending_.read = machine_.HeadCell();
}

void Session::endStep() {
    countSteps();
    pending_.call = machine_.CallCount;
    pending_.toState = machine_.CurState;
    for (StepObserver* observer : observers_) observer->onStep(machine_, pending_);
}

void Session::startUp(const std::string& program, const std::optional<std::string>& tape) {
    if (!tape) {
        startWith([&program](Machine& machine) { LoadProgram(machine, program); }, program);
        return;
    }
    startWith(
        [&program, &tape](Machine& machine) {
            const ProgramPart part = ReadProgramPart(program);
            LoadProgramText(machine, ProgramText(part.contents.view(), *tape));
        },
        program);
}

void Session::startUp(const check::LoadedProgram& program, std::optional<std::string_view> tape,
                      const std::string& name) {
    startWith([&program, tape](Machine& machine) { program.loadInto(machine, tape); }, name);
}

void Session::startUp(const ProgramText& text) {
    startWith([&text](Machine& machine) { LoadProgramText(machine, text); }, "");
}

void Session::startWith(const std::function<void(Machine&)>& load, const std::string& name) {
    bool loaded = false;
    auto loadThenWatchRun = [this, &load, &loaded](Machine& machine, const std::string&) {
        try {
            load(machine);
        } catch (const LoadError&) {
            notifyLoad();
            throw;
        }
        notifyLoad();
        loaded = true;
        keepRunStart(machine);
        if (!observers_.empty()) beginStep(1);  // Run restarts in state 1
    };
    restartCount();
    runStart_.reset();
    try {
        machine_.StartUp(loadThenWatchRun, name);
    } catch (const LoadError& error) {
        // As in the window: the start-up stops at the failed load, without Run.
        reportLoadError(error, name);
    }
    if (loaded && !observers_.empty()) endStep();
    countSteps();
}

void Session::load(const std::string& file) {
    load([&file](Machine& machine) { LoadProgram(machine, file); }, file);
}

void Session::load(const std::function<void(Machine&)>& loader, const std::string& name) {
    if (outOfMemory_) return;
    try {
        loader(machine_);
    } catch (const LoadError& error) {
        reportLoadError(error, name);
    }
    notifyLoad();
}

void Session::observedTick() {
    const bool steps = !machine_.Moving && machine_.Running;
    if (const int64_t blanks = machine_.LeftGrowthOfNextTick(); blanks > 0)
        for (StepObserver* observer : observers_) observer->onLeftGrowth(blanks);
    ++ticks_;
    if (steps) beginStep(machine_.CurState);
    machine_.Tick();
    if (steps) endStep();
}

// The fast loop's ticks keep ticks_ up to date, so a tick that runs out of
// memory leaves the count with it; with the recorder as the only observer the
// loop's steps go to it, and the ticks the loop leaves through the observed
// tick, as they would without it.
template <bool kRecorded>
struct Session::FastWatcher {
    // Without the recorder no step needs telling: the loop may play sweeps whole.
    static constexpr bool kWholeRuns = !kRecorded;

    Session& session;
    uint64_t start;

    void steps(int64_t cell, uint8_t read, uint8_t written, uint64_t count) {
        if constexpr (kRecorded) session.recorder_->onSteps(cell, read, written, count);
    }
    // The recorder takes sweeps and the loop's growth as they come.
    void sweep(int64_t cell, int8_t move, const uint8_t* at, uint64_t cells,
               const StepTable::Sweep& sweep) requires kRecorded {
        const auto only =
            sweep.count == 1 ? std::optional<uint8_t>(static_cast<uint8_t>(sweep.symbols[0])) : std::nullopt;
        const auto write = sweep.writes ? std::optional<uint8_t>(sweep.write) : std::nullopt;
        session.recorder_->onSweep(cell, move, at, cells, sweep.calls, only, write);
    }
    void grewLeft(int64_t cells) requires kRecorded { session.recorder_->onLeftGrowth(cells); }
    void tick(Machine& machine, uint64_t done) {
        if constexpr (kRecorded) {
            session.ticks_ = start + done;
            session.observedTick();
        } else {
            session.ticks_ = start + done + 1;
            machine.Tick();
        }
    }
};

uint64_t Session::fastTicks(uint64_t maxTicks, bool stopWhenStuck) {
    const uint64_t start = ticks_;
    uint64_t played = 0;
    if (onlyRecorder()) {
        FastWatcher<true> watcher{*this, start};
        played = RunTicks(machine_, maxTicks, stopWhenStuck, watcher);
    } else {
        FastWatcher<false> watcher{*this, start};
        played = RunTicks(machine_, maxTicks, stopWhenStuck, watcher);
    }
    ticks_ = start + played;
    return played;
}

void Session::tick(uint64_t count) {
    // Ticks after the machine is idle do nothing.
    for (uint64_t left = count; left > 0 && !outOfMemory_;) {
        const uint64_t stretch = std::min(left, kCountedStretch);
        counted([&] {
            const uint64_t start = ticks_;
            if (observers_.empty() || onlyRecorder()) fastTicks(stretch, false);
            else
                for (uint64_t i = 0; i < stretch; ++i) observedTick();
            ticks_ = start + stretch;
        });
        left -= stretch;
    }
}

uint64_t Session::playUntilIdle(uint64_t maxTicks, bool stopWhenStuck) {
    if (observers_.empty() || onlyRecorder()) return fastTicks(maxTicks, stopWhenStuck);
    uint64_t done = 0;
    for (; done < maxTicks && !machine_.Idle() && !(stopWhenStuck && machine_.Stuck()); ++done) observedTick();
    return done;
}

namespace {

// Loops are sought once a run has played this many ticks (a few
// milliseconds), then again each time it has run as long again, for a share
// of the ticks so far: the run pays a few percent at most, and a machine
// that repeats a short cycle is found within milliseconds. Longer cycles
// are left to the look to the limit.
constexpr uint64_t kFirstSeek = uint64_t{1} << 20;
constexpr uint64_t kSeekShare = 16384;
constexpr uint64_t kLeastSeek = 256;
// The most ticks the look to the limit spans: half the run, up to about
// 0.2 s of ticks one by one.
constexpr uint64_t kMostToLimit = uint64_t{1} << 25;
// A limit below this stops a run to see where it stands: it is not looked
// over to the limit.
constexpr uint64_t kLeastToLimit = 4096;

}  // namespace

uint64_t Session::seekLoop(LoopSeeker& seeker, uint64_t maxTicks) {
    uint64_t played = 0;
    if (observers_.empty()) {
        played = seeker.goOn(machine_, maxTicks, [this] {
            ++ticks_;
            machine_.Tick();
        });
    } else {
        played = seeker.goOn(machine_, maxTicks, [this] { observedTick(); });
    }
    if (seeker.ended()) keepLoop(seeker);
    return played;
}

void Session::keepLoop(const LoopSeeker& seeker) {
    loop_ = seeker.found();
    try {
        if (loop_ && runStart_) loop_ = FirstStepOfLoop(*runStart_, runStartSteps_, *loop_);
    } catch (const std::bad_alloc&) {
        // The replay's copies did not fit: the step the seeker matched from stands.
    }
}

void Session::keepStart(const Machine& machine, uint64_t steps) {
    runStart_.reset();
    try {
        runStart_ = machine;
    } catch (const std::bad_alloc&) {
        // No room for a copy: a loop is then told from where the seeker matched.
        return;
    }
    runStart_->View = nullptr;
    runStart_->AppliedRules = nullptr;
    runStartSteps_ = steps;
}

void Session::keepRunStart(const Machine& machine) {
    // Run's step would begin during the move: no configuration to start from.
    if (machine.Moving) {
        runStart_.reset();
        return;
    }
    keepStart(machine, 0);
    if (!runStart_) return;
    runStart_->CallCount = 0;
    runStart_->CurState = 1;
    runStart_->Running = true;
}

void Session::runUntilIdle(uint64_t maxTicks, bool stopWhenStuck) {
    IdleRun run = beginRunUntilIdle(maxTicks, stopWhenStuck);
    while (!goOn(run, UINT64_MAX)) {
    }
}

Session::IdleRun Session::beginRunUntilIdle(uint64_t maxTicks, bool stopWhenStuck) {
    loop_.reset();
    if (!runStart_) keepStart(machine_, steps_);
    IdleRun run;
    run.left = maxTicks;
    run.seekAt = seekLoops_ ? std::max(kFirstSeek, ticks_) : UINT64_MAX;
    run.stopWhenStuck = stopWhenStuck;
    // Half the run and the ticks of a step: a loop from the start whose two
    // periods just fit has its first period within the look.
    if (seekLoops_ && maxTicks >= kLeastToLimit)
        run.toLimit = std::min(maxTicks / 2 + LoopSeeker::kStepTicks, kMostToLimit);
    return run;
}

void Session::keepBeforeLimit(IdleRun& run) {
    if (run.toLimit == 0 || run.left > run.toLimit || run.beforeLimit) return;
    try {
        run.beforeLimit = machine_;
    } catch (const std::bad_alloc&) {
        // No room for a copy: the run ends at the limit unlooked.
        run.toLimit = 0;
        return;
    }
    run.beforeLimit->View = nullptr;
    run.beforeLimit->AppliedRules = nullptr;
    run.beforeLimitSteps = steps_;
    run.toLimit = run.left;
}

bool Session::beginLookToLimit(IdleRun& run) {
    if (!run.beforeLimit || loop_ || machine_.Idle() || machine_.Stuck()) return false;
    run.look.beginToLimit(run.toLimit, run.beforeLimitSteps);
    run.lookingToLimit = true;
    return true;
}

bool Session::goOn(IdleRun& run, uint64_t budget) {
    for (uint64_t spent = 0; !outOfMemory_;) {
        if (run.lookingToLimit) {
            if (spent >= budget) return false;
            Machine& copy = *run.beforeLimit;
            spent += run.look.goOn(copy, budget - spent, [&copy] { copy.Tick(); });
            if (!run.look.ended()) continue;
            keepLoop(run.look);
            run.beforeLimit.reset();
            run.lookingToLimit = false;
            proveNeverHalts(run);
            return true;
        }
        if (run.left == 0 && !run.looking) {
            if (beginLookToLimit(run)) continue;
            run.beforeLimit.reset();
            proveNeverHalts(run);
            return true;
        }
        if (spent >= budget) return false;
        keepBeforeLimit(run);
        // Neither a look nor a stretch goes past where the copy is due.
        const uint64_t untilCopy = run.beforeLimit || run.toLimit == 0 ? UINT64_MAX : run.left - run.toLimit;
        if (!run.looking && ticks_ >= run.seekAt) {
            run.look.begin(std::min({run.left, untilCopy, kCountedStretch, std::max(ticks_ / kSeekShare, kLeastSeek)}),
                           steps_);
            run.looking = true;
        }
        uint64_t played = 0;
        if (run.looking) {
            // A look may be cut at any tick and gone on with later: it ends as a whole one would.
            counted([&] { played = seekLoop(run.look, budget - spent); });
            run.left -= played;
            spent += played;
            if (!run.look.ended()) continue;
            run.looking = false;
            run.seekAt = 2 * ticks_;
            if (loop_ || machine_.Idle() || (run.stopWhenStuck && machine_.Stuck())) run.left = 0;
            continue;
        }
        const uint64_t stretch = std::min({run.left, untilCopy, kCountedStretch, run.seekAt - ticks_, budget - spent});
        counted([&] { played = playUntilIdle(stretch, run.stopWhenStuck); });
        run.left -= played;
        spent += played;
        if (played < stretch) run.left = 0;
    }
    return true;
}

void Session::proveNeverHalts(IdleRun& run) {
    if (run.proofsTried) return;
    run.proofsTried = true;
    // Only after the seeker has looked: a limit shorter than that is one a
    // user set to stop the run early, and it stays a limit.
    if (!seekLoops_ || ticks_ < kFirstSeek || loop_ || outOfMemory_ || machine_.Idle() || machine_.Stuck()) return;
    try {
        if (runStart_) loop_ = ProveNeverHalts(*runStart_, runStartSteps_);
        if (!loop_) loop_ = ProveNeverHalts(machine_, steps_);
    } catch (const std::bad_alloc&) {
        // No room for the proof: the run stays out of ticks.
    }
}

void Session::adopt(const Machine& machine, uint64_t ticks, uint64_t steps, const std::optional<Machine>& runStart) {
    MachineView* const view = machine_.View;
    std::vector<std::size_t>* const applied = machine_.AppliedRules;
    machine_ = machine;
    machine_.View = view;
    machine_.AppliedRules = applied;
    ticks_ = ticks;
    steps_ = steps;
    countedCalls_ = machine_.CallCount;
    loop_.reset();
    if (runStart) keepRunStart(*runStart);
    else runStart_.reset();
}

void Session::perform(const Event& event) {
    using Kind = Event::Kind;
    if (outOfMemory_) return;
    // Only ticks go on with the run as it began.
    if (event.kind != Kind::Tick && event.kind != Kind::Run) runStart_.reset();
    if (event.kind == Kind::Tick) {
        tick(event.ticks);
        return;
    }
    if (event.kind == Kind::Load) {
        load(event.file);
        return;
    }
    const auto operation = ButtonOf(event.kind).run;
    if (event.kind != Kind::Run) {
        (machine_.*operation)();
        return;
    }
    restartCount();
    keepRunStart(machine_);
    counted([this, operation] {
        if (!observers_.empty()) beginStep(1);
        (machine_.*operation)();
        if (!observers_.empty()) endStep();
    });
}

}  // namespace turing::run
