// libFuzzer target: any bytes as a program file, loaded by the start-up
// sequence and then run for a few hundred ticks, so a hostile rule table
// reaches the step too.
//
// With TURING_FUZZ_MODE=loops in the environment it instead runs the loaded
// program both ways, through the fast run loop and tick by tick, to a cut-off
// taken from the input, and aborts when the two machines differ. The first
// byte also picks a long cut-off, for sweeps over long runs and walks off
// into blank tape, and a step count just below 2^31, so counts wrap inside
// a sweep.
//
// With TURING_FUZZ_MODE=seek it runs the loaded program tick by tick for a
// stretch taken from the input, then seeks a loop for another, and aborts
// when a loop found is not one the tick loop replays (a halting machine
// taken for a looping one above all).
//
// With TURING_FUZZ_MODE=closed-set it runs the loaded program tick by tick
// for a stretch taken from the input, then seeks a closed set of local
// configurations, and aborts when the tick loop halts, stops or gets stuck
// within a long run after one was found. TURING_FUZZ_MODE=bouncer does the
// same with the proof of a machine that sweeps between growing walls.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "core/BouncerProof.h"
#include "core/ClosedSetProof.h"
#include "core/FastRun.h"
#include "core/LoopSeeker.h"
#include "core/LoopStart.h"
#include "core/Machine.h"
#include "core/MachineFields.h"
#include "fuzz/LoopReplay.h"
#include "programfile/Loader.h"
#include "tests/support/DrawingRecord.h"

namespace {

constexpr int kTicks = 400;
constexpr uint64_t kMaxCompareTicks = 4000;
constexpr uint64_t kLongCutOff = 64;  // times the cut-off, for inputs that ask for a long one
// The longest start and period a loop found is tried against step by step.
constexpr uint64_t kMaxTriedStart = 2000;
constexpr uint64_t kMaxTriedPeriod = 200;

bool InMode(const char* name) {
    const char* mode = std::getenv("TURING_FUZZ_MODE");
    return mode && std::strcmp(mode, name) == 0;
}

bool CompareLoops() {
    static const bool compare = InMode("loops");
    return compare;
}

bool SeekLoops() {
    static const bool seek = InMode("seek");
    return seek;
}

bool ProveClosedSets() {
    static const bool prove = InMode("closed-set");
    return prove;
}

bool ProveBouncers() {
    static const bool prove = InMode("bouncer");
    return prove;
}

// One scratch file per process: what is fuzzed is the load of a file by name,
// as the window and the runner load one.
const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/turing-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    return path;
}

void RemoveScratchFile() { unlink(ScratchFile().c_str()); }

// A machine started from the file as the window starts it; after a failed
// load Run is pressed anyway, so the ticks have something to do.
struct Watched {
    turing::Machine machine;
    turing::testing::DrawingRecord view;

    explicit Watched(const std::string& file) {
        view.keepDrawnTapes = false;
        machine.View = &view;
        try {
            machine.StartUp(turing::LoadProgram, file);
        } catch (const turing::LoadError&) {
            machine.Run();
        }
    }
};

bool SameMachine(const Watched& a, const Watched& b) {
    const turing::Machine& x = a.machine;
    const turing::Machine& y = b.machine;
    using turing::StatusLabel;
    for (StatusLabel l :
         {StatusLabel::State, StatusLabel::HeadPosition, StatusLabel::TapeLength, StatusLabel::CallCount})
        if (a.view.text(l) != b.view.text(l)) return false;
    bool same = true;
    turing::VisitMachineFields([&](const char*, auto member) { same = same && x.*member == y.*member; });
    return same;
}

void RunBothWays(const std::string& file, const uint8_t* data, size_t size) {
    const uint8_t flags = size > 0 ? data[0] : 0;
    uint64_t cutOff = size == 0 ? 0 : (data[size - 1] * 131u + size) % (kMaxCompareTicks + 1);
    if (flags & 4) cutOff *= kLongCutOff;
    const bool stopWhenStuck = (flags & 1) != 0;
    Watched plain(file);
    Watched fast(file);
    if (flags & 2) {
        const int32_t nearWrap = INT32_MAX - static_cast<int32_t>(size % 4096);
        plain.machine.CallCount = nearWrap;
        fast.machine.CallCount = nearWrap;
    }
    uint64_t plainTicks = 0;
    for (; plainTicks < cutOff && !plain.machine.Idle() && !(stopWhenStuck && plain.machine.Stuck()); ++plainTicks)
        plain.machine.Tick();
    const uint64_t fastTicks = turing::RunTicks(fast.machine, cutOff, stopWhenStuck);
    if (fastTicks != plainTicks || !SameMachine(plain, fast)) {
        std::fprintf(stderr, "the fast loop and the tick loop differ after %llu ticks (fast: %llu)\n",
                     static_cast<unsigned long long>(plainTicks), static_cast<unsigned long long>(fastTicks));
        std::abort();
    }
}

// The look over a run's last ticks, from the start: what it finds is
// replayed, and a loop that trying finds short enough to repeat twice
// within the look is found.
void LookToTheLimit(const turing::Machine& start, uint64_t limit) {
    turing::Machine origin = start;
    while (origin.Moving) origin.Tick();
    turing::Machine m = origin;
    turing::LoopSeeker seeker;
    seeker.beginToLimit(limit, 0);
    seeker.goOn(m, limit, [&m] { m.Tick(); });
    if (seeker.found() && !turing::ReplaysLoop(origin, *seeker.found(), 16)) {
        std::fprintf(stderr, "a loop found to the limit, from step %llu every %llu steps, is not replayed\n",
                     static_cast<unsigned long long>(seeker.found()->fromStep),
                     static_cast<unsigned long long>(seeker.found()->period));
        std::abort();
    }
    if (seeker.found()) return;
    const std::optional<turing::Loop> tried = turing::FirstLoopByTrying(origin, kMaxTriedPeriod, kMaxTriedPeriod);
    if (!tried) return;
    const std::optional<uint64_t> fits = turing::TicksToStep(origin, tried->fromStep + 2 * tried->period, limit);
    if (fits && *fits <= limit) {
        std::fprintf(stderr, "a loop from step %llu every %llu steps repeats twice within %llu ticks, not found\n",
                     static_cast<unsigned long long>(tried->fromStep), static_cast<unsigned long long>(tried->period),
                     static_cast<unsigned long long>(limit));
        std::abort();
    }
}

void SeekAndReplay(const std::string& file, const uint8_t* data, size_t size) {
    const uint64_t warmUp = size == 0 ? 0 : (data[0] * 257u + size) % (kMaxCompareTicks + 1);
    const uint64_t budget = size == 0 ? 0 : (data[size - 1] * 131u + size) % (kMaxCompareTicks * 4 + 1);
    Watched run(file);
    const turing::Machine start = run.machine;
    uint64_t steps = 0;
    for (uint64_t i = 0; i < warmUp && !run.machine.Idle(); ++i) {
        if (!run.machine.Moving) ++steps;
        run.machine.Tick();
    }
    LookToTheLimit(start, budget);
    turing::LoopSeeker seeker;
    seeker.play(run.machine, budget, steps, [&run] { run.machine.Tick(); });
    if (!seeker.found()) return;
    const turing::Loop& loop = *seeker.found();
    if (!turing::ReplaysLoop(start, loop, 16)) {
        std::fprintf(stderr, "a loop found from step %llu, every %llu steps, shifted %lld, is not replayed\n",
                     static_cast<unsigned long long>(loop.fromStep), static_cast<unsigned long long>(loop.period),
                     static_cast<long long>(loop.shift));
        std::abort();
    }
    turing::Machine origin = start;
    while (origin.Moving) origin.Tick();
    const turing::Loop first = turing::FirstStepOfLoop(origin, 0, loop);
    if (!turing::ReplaysLoop(start, first, 16)) {
        std::fprintf(stderr, "the loop's first step %llu, every %llu steps, is not replayed\n",
                     static_cast<unsigned long long>(first.fromStep), static_cast<unsigned long long>(first.period));
        std::abort();
    }
    // Trying every step and period costs their product: only for short runs.
    if (loop.fromStep > kMaxTriedStart || loop.period > kMaxTriedPeriod) return;
    const std::optional<turing::Loop> tried = turing::FirstLoopByTrying(origin, loop.fromStep, loop.period);
    if (!tried || tried->fromStep != first.fromStep || tried->period != first.period || tried->shift != first.shift) {
        std::fprintf(stderr, "the loop's first step %llu, every %llu steps, is not the first tried\n",
                     static_cast<unsigned long long>(first.fromStep), static_cast<unsigned long long>(first.period));
        std::abort();
    }
}

// The ticks a machine proven never to halt is run for, and the proof's budget.
constexpr uint64_t kProvenTicks = 200000;
constexpr uint64_t kProofBudget = 20000;

void ProveAndRunOn(const std::string& file, const uint8_t* data, size_t size) {
    const uint64_t warmUp = size == 0 ? 0 : (data[0] * 257u + size) % (kMaxCompareTicks + 1);
    Watched run(file);
    turing::Machine& m = run.machine;
    m.View = nullptr;
    for (uint64_t i = 0; i < warmUp && !m.Idle(); ++i) m.Tick();
    for (int phase = 0; phase < 3 && m.Moving; ++phase) m.Tick();
    if (m.Moving || !m.Running) return;
    if (ProveBouncers() ? !turing::ProveBouncer(m, 0, kProofBudget) : !turing::ProveClosedSet(m, kProofBudget)) return;
    for (uint64_t i = 0; i < kProvenTicks; ++i) {
        if (m.Idle() || m.Stuck()) {
            std::fprintf(stderr, "proven never to halt, yet %s after %llu ticks\n", m.Idle() ? "stopped" : "stuck",
                         static_cast<unsigned long long>(i));
            std::abort();
        }
        m.Tick();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool cleanup = (std::atexit(RemoveScratchFile), true);
    (void)cleanup;
    const std::string& file = ScratchFile();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    if (CompareLoops()) {
        RunBothWays(file, data, size);
        return 0;
    }
    if (SeekLoops()) {
        SeekAndReplay(file, data, size);
        return 0;
    }
    if (ProveClosedSets() || ProveBouncers()) {
        ProveAndRunOn(file, data, size);
        return 0;
    }
    Watched run(file);
    for (int i = 0; i < kTicks && !run.machine.Idle(); ++i) run.machine.Tick();
    return 0;
}
