// The page's door into the machine: the window's handlers and what the
// window shows, with texts as code page 1251 bytes (Uint8Array).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "check/Check.h"
#include "web/src/PageForm.h"
#include "core/StartupBanner.h"
#include "programfile/CodePage1251Table.h"

using emscripten::val;
using turing::StatusLabel;
using turing::web::PageForm;

namespace {

val Bytes(std::string_view text) {
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), reinterpret_cast<const uint8_t*>(text.data())));
}

val Caption(PageForm& form, int label) {
    if (label < 0 || label > static_cast<int>(StatusLabel::Label14)) return val::undefined();
    return Bytes(form.caption(static_cast<StatusLabel>(label)));
}

val RuleLines(PageForm& form) {
    val lines = val::array();
    for (const std::string& line : form.ruleLines()) lines.call<void>("push", Bytes(line));
    return lines;
}

val StripPlan(PageForm& form) {
    const auto& plan = form.stripPlan();
    return val::global("Int32Array").new_(emscripten::typed_memory_view(plan.size(), plan.data()));
}

// The machine's fields and tape, as the runner's JSON names them.
val Fields(PageForm& form) {
    const turing::Machine& m = form.machine();
    val fields = val::object();
    fields.set("CallCount", m.CallCount);
    fields.set("Moving", m.Moving);
    fields.set("HeadPos", m.HeadPos);
    fields.set("MovePhase", m.MovePhase);
    fields.set("RuleCount", m.RuleCount);
    fields.set("CurState", m.CurState);
    fields.set("Running", m.Running);
    fields.set("TapeCounter", m.TapeCounter);
    fields.set("Tape", Bytes(m.Tape.view()));
    return fields;
}

bool Idle(PageForm& form) { return form.machine().Idle(); }

// The check's findings for a program's bytes (a Uint8Array), each
// {line, column, error, text}: the editor checks its text where it is held.
val CheckText(const std::string& bytes) {
    val list = val::array();
    for (const turing::check::Finding& finding : turing::check::CheckText(bytes)) {
        val item = val::object();
        item.set("line", static_cast<double>(finding.line));
        item.set("column", static_cast<double>(finding.column));
        item.set("error", finding.severity == turing::check::Severity::Error);
        item.set("text", finding.text);
        list.call<void>("push", item);
    }
    return list;
}

// The handlers return the error box's text, as code page 1251 bytes.
val FormCreate(PageForm& form, const std::string& fileName) { return Bytes(form.FormCreate(fileName)); }
val LoadProgram(PageForm& form, const std::string& fileName) { return Bytes(form.LoadProgram(fileName)); }
val Timer1Timer(PageForm& form) { return Bytes(form.Timer1Timer()); }
val Click(PageForm& form, int button) { return Bytes(form.Click(button)); }
uint32_t RuleListChanges(const PageForm& form) { return form.ruleListChanges(); }

// The character each of the 256 bytes stands for (0 for the unassigned
// code), so the page converts texts by the machine's own table.
val CodePage1251() {
    val characters = val::array();
    for (int byte = 0; byte < 256; ++byte)
        characters.call<void>("push", static_cast<uint32_t>(turing::CodePage1251Character(static_cast<unsigned char>(byte))));
    return characters;
}

std::string StartupProgram() { return std::string(turing::kStartupProgram); }

}  // namespace

EMSCRIPTEN_BINDINGS(turing_page) {
    emscripten::class_<PageForm>("PageForm")
        .constructor<>()
        .function("FormCreate", &FormCreate)
        .function("LoadProgram", &LoadProgram)
        .function("Timer1Timer", &Timer1Timer)
        .function("Click", &Click)
        .function("stripDrawings", &PageForm::stripDrawings)
        .function("captionChanges", &PageForm::captionChanges)
        .function("ruleListChanges", &RuleListChanges)
        .function("caption", &Caption)
        .function("ruleLines", &RuleLines)
        .function("stripPlan", &StripPlan)
        .function("fields", &Fields)
        .function("idle", &Idle);
    emscripten::function("startupProgram", &StartupProgram);
    emscripten::function("checkText", &CheckText);
    emscripten::function("codePage1251", &CodePage1251);
}
