// The workbench to the page's script: ticks as JavaScript numbers, texts as
// code page 1251 bytes, programs as Uint8Arrays.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <new>
#include <optional>

#include "form/DesignedNames.h"
#include "run/EventButton.h"
#include "run/RunEnding.h"
#include "web/src/ByteArrays.h"
#include "workbench/Workbench.h"

using emscripten::val;
using turing::web::Bytes;
using turing::web::ProgramBytesOf;
using turing::workbench::WindowModel;
using turing::workbench::Workbench;

namespace {

// Memory the module cannot have (the tape or the history grown past the
// module's most): the C++ exception ends here, and the page gets a script
// error it can tell, named "OutOfMemory", to say so as the runner does.
[[noreturn]] void ThrowOutOfMemory() {
    val error = val::global("Error").new_(std::string("out of memory"));
    error.set("name", std::string("OutOfMemory"));
    error.throw_();
}

template <auto kCall, typename... Args>
auto Guarded(Args... args) {
    try {
        return kCall(args...);
    } catch (const std::bad_alloc&) {
    }
    ThrowOutOfMemory();
}

// The workbench's ticks are counted in 64 bits; JavaScript numbers hold
// them exactly far beyond any run's tick limit.
double Ticks(const Workbench& bench) { return static_cast<double>(bench.ticks()); }
double End(const Workbench& bench) { return static_cast<double>(bench.end()); }
double Play(Workbench& bench, double count, bool stopWhenStuck) {
    return static_cast<double>(bench.play(static_cast<uint64_t>(count), stopWhenStuck));
}
void Seek(Workbench& bench, double tick) { bench.seek(static_cast<uint64_t>(tick)); }

val Lines(const std::vector<std::string>& lines) {
    val list = val::array();
    for (const std::string& line : lines) list.call<void>("push", line);
    return list;
}
val ToEnd(Workbench& bench, double maxTicks) { return Lines(bench.toEnd(static_cast<uint64_t>(maxTicks))); }
void BeginToEnd(Workbench& bench, double maxTicks) { bench.beginToEnd(static_cast<uint64_t>(maxTicks)); }
// The outcome lines once the run has ended, else null.
val GoOnToEnd(Workbench& bench, double budget) {
    const auto lines = bench.goOnToEnd(static_cast<uint64_t>(budget));
    return lines ? Lines(*lines) : val::null();
}
val Events(const Workbench& bench) { return Lines(bench.events()); }
val Outcome(const Workbench& bench, double maxTicks) { return Lines(bench.outcome(static_cast<uint64_t>(maxTicks))); }

// The program named `fileName`: its bytes when given, else that file of the
// module's file system.
val StartUp(Workbench& bench, const std::string& fileName, const val& bytes) {
    return Bytes(bench.startUp(ProgramBytesOf(bytes, fileName), fileName));
}
val StartUpFile(Workbench& bench, const std::string& fileName) { return StartUp(bench, fileName, val::undefined()); }
val Load(Workbench& bench, const std::string& fileName, const val& bytes) {
    return Bytes(bench.load(ProgramBytesOf(bytes, fileName), fileName));
}
val LoadFile(Workbench& bench, const std::string& fileName) { return Load(bench, fileName, val::undefined()); }
val Begin(Workbench& bench, const std::string& fileName, const val& bytes) {
    return Bytes(bench.begin(ProgramBytesOf(bytes, fileName), fileName));
}
val BeginFile(Workbench& bench, const std::string& fileName) { return Begin(bench, fileName, val::undefined()); }
val BeginPausedFile(Workbench& bench, const std::string& fileName) {
    return Bytes(bench.begin(ProgramBytesOf(val::undefined(), fileName), fileName, false));
}
// A window button by the machine's name for its operation, as the runner's
// event of the same button; a name no button runs is the script's mistake.
val Press(Workbench& bench, const std::string& operation) {
    const turing::form::MachineButton* button = turing::form::ButtonForOperation(operation);
    if (button)
        if (const std::optional<turing::run::Event::Kind> kind = turing::run::EventOf(*button))
            return Bytes(bench.press(*kind));
    val::global("Error").new_("the page's buttons run no operation '" + operation + "'").throw_();
}

int Stopped(const Workbench& bench) { return static_cast<int>(bench.stopped()); }
double AppliedRule(Workbench& bench) { return static_cast<double>(bench.appliedRule()); }
double StoppedRule(const Workbench& bench) { return static_cast<double>(bench.stoppedRule()); }
void SetRuleBreakpoint(Workbench& bench, double position, bool on) {
    bench.breakpoints().setRule(static_cast<std::size_t>(position), on);
}
void SetStateBreakpoint(Workbench& bench, int32_t state, bool on) { bench.breakpoints().setState(state, on); }
// The breakpoints, each list in ascending order.
val RuleBreakpoints(const Workbench& bench) {
    val list = val::array();
    for (const std::size_t position : bench.breakpoints().rules())
        list.call<void>("push", static_cast<double>(position));
    return list;
}
val StateBreakpoints(const Workbench& bench) {
    val list = val::array();
    for (const int32_t state : bench.breakpoints().states()) list.call<void>("push", state);
    return list;
}
double CheckpointBytes(const Workbench& bench) { return static_cast<double>(bench.checkpointBytes()); }
double Checkpoints(const Workbench& bench) { return static_cast<double>(bench.checkpoints()); }

// A space-time picture as RGBA pixels for a canvas: {width, height, pixels}.
val CanvasPixels(const turing::pictures::Picture& picture) {
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (const uint32_t pixel : picture.pixels)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                 static_cast<uint8_t>(pixel), 255});
    val result = val::object();
    result.set("width", picture.width);
    result.set("height", picture.height);
    result.set("pixels",
               val::global("Uint8ClampedArray").new_(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    return result;
}
val Picture(Workbench& bench) { return CanvasPixels(bench.picture()); }
val DrawnPicture(const Workbench& bench) { return CanvasPixels(bench.drawnPicture()); }
bool ApproachPicture(Workbench& bench, double budget) { return bench.approachPicture(static_cast<uint64_t>(budget)); }
double PictureMoves(const Workbench& bench) { return static_cast<double>(bench.pictureMoves()); }

}  // namespace

// The runner's words for memory run out, for the window's machine as the
// failed call left it: its steps since the last Run, as the runner counts
// them (exact below 2^32), and its tape.
std::string OutOfMemoryText(const WindowModel& window) {
    const turing::Machine& m = window.machine();
    return turing::run::OutOfMemoryText(static_cast<uint32_t>(m.CallCount), m.Tape.size());
}

void StepOnce(Workbench& bench) { bench.step(); }
bool BackOnce(Workbench& bench) { return bench.back(); }

EMSCRIPTEN_BINDINGS(turing_workbench) {
    emscripten::function("outOfMemoryText", &OutOfMemoryText);
    emscripten::class_<Workbench>("Workbench")
        .constructor<WindowModel&>()
        .function("startUp", &Guarded<&StartUp, Workbench&, const std::string&, const val&>)
        .function("startUp", &Guarded<&StartUpFile, Workbench&, const std::string&>)
        .function("load", &Guarded<&Load, Workbench&, const std::string&, const val&>)
        .function("load", &Guarded<&LoadFile, Workbench&, const std::string&>)
        .function("begin", &Guarded<&Begin, Workbench&, const std::string&, const val&>)
        .function("begin", &Guarded<&BeginFile, Workbench&, const std::string&>)
        .function("beginPaused", &Guarded<&BeginPausedFile, Workbench&, const std::string&>)
        .function("press", &Guarded<&Press, Workbench&, const std::string&>)
        .function("play", &Guarded<&Play, Workbench&, double, bool>)
        .function("step", &Guarded<&StepOnce, Workbench&>)
        .function("back", &Guarded<&BackOnce, Workbench&>)
        .function("seek", &Guarded<&Seek, Workbench&, double>)
        .function("toEnd", &Guarded<&ToEnd, Workbench&, double>)
        .function("beginToEnd", &Guarded<&BeginToEnd, Workbench&, double>)
        .function("goOnToEnd", &Guarded<&GoOnToEnd, Workbench&, double>)
        .function("outcome", &Outcome)
        .function("events", &Events)
        .function("lastRunSeconds", &Workbench::lastRunSeconds)
        .function("setRuleBreakpoint", &SetRuleBreakpoint)
        .function("setStateBreakpoint", &SetStateBreakpoint)
        .function("ruleBreakpoints", &RuleBreakpoints)
        .function("stateBreakpoints", &StateBreakpoints)
        .function("stopped", &Stopped)
        .function("ticks", &Ticks)
        .function("end", &End)
        .function("appliedRule", &Guarded<&AppliedRule, Workbench&>)
        .function("stoppedRule", &StoppedRule)
        .function("picture", &Guarded<&Picture, Workbench&>)
        .function("approachPicture", &Guarded<&ApproachPicture, Workbench&, double>)
        .function("drawnPicture", &Guarded<&DrawnPicture, const Workbench&>)
        .function("pictureMoves", &PictureMoves)
        .function("checkpoints", &Checkpoints)
        .function("checkpointBytes", &CheckpointBytes);
}
