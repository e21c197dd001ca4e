// The editor's line of each rule of a program's text: the places the
// loader's own trace gives, counted in lines as the check counts them, so a
// line number names the table position the machine gives that line's rule.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "programfile/Characters.h"
#include "programfile/EditorLines.h"
#include "programfile/LoadError.h"
#include "programfile/Loader.h"
#include "programfile/ProgramText.h"

namespace {

// Rule k's line at [k - 1] (ascending), for the rules read from the text: a
// failed load keeps those read before its failure; rules the text ends
// before have no line.
emscripten::val RuleLines(const std::string& bytes) {
    turing::Machine machine;
    turing::LoadTrace trace;
    try {
        turing::LoadProgramTextTraced(machine, turing::ProgramText(bytes), trace);
    } catch (const turing::LoadError&) {
        // The trace holds what was read.
    }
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

}  // namespace

EMSCRIPTEN_BINDINGS(turing_rule_lines) { emscripten::function("ruleLines", &RuleLines); }
