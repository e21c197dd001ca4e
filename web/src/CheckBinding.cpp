// The check of a program's text as the editor holds it (a Uint8Array of its
// bytes): the findings, each {line, column, error, severity, code, text,
// shown}, `shown` its line as the list gives it, and the editor's
// line of each rule, from the places the check's own load read them,
// counted in lines as the findings are, so a line number names the table
// position the machine gives that line's rule.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "check/Check.h"
#include "check/FindingText.h"
#include "programfile/Characters.h"
#include "programfile/EditorLines.h"
#include "programfile/Loader.h"

namespace {

emscripten::val FindingValue(const turing::check::Finding& finding) {
    emscripten::val item = emscripten::val::object();
    item.set("line", static_cast<double>(finding.line));
    item.set("column", static_cast<double>(finding.column));
    item.set("error", finding.severity == turing::check::Severity::Error);
    item.set("severity", std::string(turing::check::SeverityWord(finding.severity)));
    item.set("code", std::string(finding.code));
    item.set("text", turing::check::FindingWords(finding));
    item.set("shown", turing::check::PlacedFinding(finding));
    return item;
}

emscripten::val Findings(const std::vector<turing::check::Finding>& findings) {
    emscripten::val list = emscripten::val::array();
    for (const turing::check::Finding& finding : findings) list.call<void>("push", FindingValue(finding));
    return list;
}

// A warning the page finds itself, a character the file cannot hold, made
// a finding like the check's and worded by the same renderer.
emscripten::val UnheldCharacter(double line, double column, const std::string& character) {
    return FindingValue({static_cast<uint64_t>(line),
                         static_cast<uint64_t>(column),
                         turing::check::Severity::Warning,
                         "no-code-page-letter",
                         {character}});
}

// Rule k's line at [k - 1] (ascending), for the rules read from the text: a
// failed load keeps those read before its failure; rules the text ends
// before have no line.
emscripten::val RuleLines(const std::string& bytes, const turing::LoadTrace& trace) {
    const std::string_view read = std::string_view(bytes).substr(0, bytes.find(turing::kEndMark));
    std::vector<uint64_t> lineStarts{0};
    turing::EditorLines lines;
    lines.feed(read, &lineStarts);
    std::vector<uint32_t> ruleLines;
    for (const turing::LoadTrace::Rule& rule : trace.rules) {
        if (rule.begin >= read.size()) break;
        ruleLines.push_back(static_cast<uint32_t>(turing::PositionAt(lineStarts, rule.begin).line));
    }
    return emscripten::val::global("Uint32Array")
        .new_(emscripten::typed_memory_view(ruleLines.size(), ruleLines.data()));
}

emscripten::val CheckText(const std::string& bytes) {
    turing::LoadTrace trace;
    const std::vector<turing::check::Finding> findings = turing::check::CheckText(bytes, trace);
    emscripten::val checked = emscripten::val::object();
    checked.set("findings", Findings(findings));
    checked.set("ruleLines", RuleLines(bytes, trace));
    return checked;
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_check) {
    emscripten::function("checkText", &CheckText);
    emscripten::function("unheldCharacter", &UnheldCharacter);
}
