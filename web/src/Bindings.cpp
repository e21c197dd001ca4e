// The page's door into the machine: the window's handlers and what the
// window shows, with texts as code page 1251 bytes (Uint8Array).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "core/MachineFields.h"
#include "core/StartupBanner.h"
#include "programfile/CodePage1251Table.h"
#include "web/src/ByteArrays.h"
#include "workbench/WindowModel.h"

using emscripten::val;
using turing::Machine;
using turing::StatusLabel;
using turing::web::Bytes;
using PageForm = turing::workbench::WindowModel;

namespace {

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

int32_t CurState(PageForm& form) { return form.machine().CurState; }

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
        .function("stripDrawings", &PageForm::stripDrawings)
        .function("captionChanges", &PageForm::captionChanges)
        .function("ruleListChanges", &RuleListChanges)
        .function("caption", &Caption)
        .function("ruleLines", &RuleLines)
        .function("stripPlan", &StripPlan)
        .function("fields", &Fields)
        .function("idle", &Idle)
        .function("curState", &CurState);
    emscripten::function("startupProgram", &StartupProgram);
    emscripten::function("codePage1251", &CodePage1251);
}
