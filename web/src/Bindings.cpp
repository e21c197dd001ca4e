// The page's door into the machine: the window's handlers and what the
// window shows, with texts as code page 1251 bytes (Uint8Array).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "core/MachineFields.h"
#include "core/StartupBanner.h"
#include "programfile/CodePage1251Table.h"
#include "web/src/PageForm.h"
#include "web/src/Workbench.h"

using emscripten::val;
using turing::Machine;
using turing::StatusLabel;
using turing::web::PageForm;
using turing::web::Workbench;

namespace {

val Bytes(std::string_view text) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(text.size(), reinterpret_cast<const uint8_t*>(text.data())));
}

val Caption(PageForm& form, StatusLabel label) { return Bytes(form.caption(label)); }

val RuleLines(PageForm& form) {
    val lines = val::array();
    for (const std::string& line : form.ruleLines()) lines.call<void>("push", Bytes(line));
    return lines;
}

val StripPlan(PageForm& form) {
    const auto& plan = form.stripPlan();
    return val::global("Int32Array").new_(emscripten::typed_memory_view(plan.size(), plan.data()));
}

val FieldValue(int32_t value) { return val(value); }
val FieldValue(bool value) { return val(value); }
val FieldValue(const turing::TapeBuffer& tape) { return Bytes(tape.view()); }
// Every entry from 0 on, each [FromState, Action, Symbol, ToState].
val FieldValue(const turing::RuleTable& rules) {
    val entries = val::array();
    for (const turing::TRule& rule : rules.entries()) {
        val entry = val::array();
        entry.call<void>("push", rule.FromState);
        entry.call<void>("push", Bytes({&rule.Action, 1}));
        entry.call<void>("push", Bytes({&rule.Symbol, 1}));
        entry.call<void>("push", rule.ToState);
        entries.call<void>("push", entry);
    }
    return entries;
}

// The machine's fields, as the runner's JSON names them.
val Fields(PageForm& form) {
    const Machine& m = form.machine();
    val fields = val::object();
    turing::VisitMachineFields(
        [&fields, &m](const char* name, auto member) { fields.set(name, FieldValue(m.*member)); });
    return fields;
}

bool Idle(PageForm& form) { return form.machine().Idle(); }

// The handlers return the error box's text, as code page 1251 bytes.
val StartUp(PageForm& form, const std::string& fileName) { return Bytes(form.StartUp(fileName)); }
val LoadProgram(PageForm& form, const std::string& fileName) { return Bytes(form.LoadProgram(fileName)); }
template <void (Machine::*kOperation)()>
val Operate(PageForm& form) {
    return Bytes(form.Operate(kOperation));
}
uint32_t RuleListChanges(const PageForm& form) { return form.ruleListChanges(); }

// The character each of the 256 bytes stands for (0 for the unassigned
// code), so the page converts texts by the machine's own table.
val CodePage1251() {
    val characters = val::array();
    for (int byte = 0; byte < 256; ++byte)
        characters.call<void>("push",
                              static_cast<uint32_t>(turing::CodePage1251Character(static_cast<unsigned char>(byte))));
    return characters;
}

std::string StartupProgram() { return std::string(turing::kStartupProgram); }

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
val Events(const Workbench& bench) { return Lines(bench.events()); }
val Outcome(const Workbench& bench, double maxTicks) { return Lines(bench.outcome(static_cast<uint64_t>(maxTicks))); }

val BenchStartUp(Workbench& bench, const std::string& fileName) { return Bytes(bench.startUp(fileName)); }
val BenchLoad(Workbench& bench, const std::string& fileName) { return Bytes(bench.load(fileName)); }
// A window button by the machine's name for its operation.
val Press(Workbench& bench, const std::string& operation) {
    using Kind = turing::run::Event::Kind;
    static const std::pair<const char*, Kind> kOperations[] = {
        {"Run", Kind::Run},   {"Pause", Kind::Pause},          {"Resume", Kind::Next},
        {"Halt", Kind::Halt}, {"RequestMoveLeft", Kind::Left}, {"RequestMoveRight", Kind::Right},
    };
    for (const auto& [name, kind] : kOperations)
        if (operation == name) return Bytes(bench.press(kind));
    return Bytes({});
}

int Stopped(const Workbench& bench) { return static_cast<int>(bench.stopped()); }
double AppliedRule(Workbench& bench) { return static_cast<double>(bench.appliedRule()); }
double StoppedRule(const Workbench& bench) { return static_cast<double>(bench.stoppedRule()); }
int32_t CurState(PageForm& form) { return form.machine().CurState; }
void RuleBreakpoint(Workbench& bench, double position, bool on) {
    bench.setRuleBreakpoint(static_cast<std::size_t>(position), on);
}
double CheckpointBytes(const Workbench& bench) { return static_cast<double>(bench.checkpointBytes()); }
double Checkpoints(const Workbench& bench) { return static_cast<double>(bench.checkpoints()); }

// The space-time picture as RGBA pixels for a canvas: {width, height, pixels}.
val Picture(Workbench& bench) {
    const turing::pictures::Picture picture = bench.picture();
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

}  // namespace

EMSCRIPTEN_BINDINGS(turing_page) {
    emscripten::enum_<StatusLabel>("StatusLabel")
        .value("State", StatusLabel::State)
        .value("HeadPosition", StatusLabel::HeadPosition)
        .value("TapeLength", StatusLabel::TapeLength)
        .value("StateCount", StatusLabel::StateCount)
        .value("CallCount", StatusLabel::CallCount);
    emscripten::class_<PageForm>("PageForm")
        .constructor<>()
        .function("StartUp", &StartUp)
        .function("LoadProgram", &LoadProgram)
        .function("Tick", &Operate<&Machine::Tick>)
        .function("Step", &Operate<&Machine::Step>)
        .function("Run", &Operate<&Machine::Run>)
        .function("Pause", &Operate<&Machine::Pause>)
        .function("Resume", &Operate<&Machine::Resume>)
        .function("Halt", &Operate<&Machine::Halt>)
        .function("RequestMoveLeft", &Operate<&Machine::RequestMoveLeft>)
        .function("RequestMoveRight", &Operate<&Machine::RequestMoveRight>)
        .function("stripDrawings", &PageForm::stripDrawings)
        .function("captionChanges", &PageForm::captionChanges)
        .function("ruleListChanges", &RuleListChanges)
        .function("caption", &Caption)
        .function("ruleLines", &RuleLines)
        .function("stripPlan", &StripPlan)
        .function("fields", &Fields)
        .function("idle", &Idle)
        .function("curState", &CurState);
    emscripten::class_<Workbench>("Workbench")
        .constructor<PageForm&>()
        .function("startUp", &BenchStartUp)
        .function("load", &BenchLoad)
        .function("press", &Press)
        .function("play", &Play)
        .function("step", &Workbench::step)
        .function("back", &Workbench::back)
        .function("seek", &Seek)
        .function("toEnd", &ToEnd)
        .function("outcome", &Outcome)
        .function("events", &Events)
        .function("lastRunSeconds", &Workbench::lastRunSeconds)
        .function("setRuleBreakpoint", &RuleBreakpoint)
        .function("setStateBreakpoint", &Workbench::setStateBreakpoint)
        .function("stopped", &Stopped)
        .function("ticks", &Ticks)
        .function("end", &End)
        .function("appliedRule", &AppliedRule)
        .function("stoppedRule", &StoppedRule)
        .function("picture", &Picture)
        .function("checkpoints", &Checkpoints)
        .function("checkpointBytes", &CheckpointBytes);
    emscripten::function("startupProgram", &StartupProgram);
    emscripten::function("codePage1251", &CodePage1251);
}
