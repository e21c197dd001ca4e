// The state diagram of the program in the window: the DOT text the runner
// writes for --diagram NAME.dot, its counts of states and edges, the Graphviz
// engine the runner would lay it out with, and each rule's states; the page
// lays it out itself. A program that did not load has none.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <set>

#include "pictures/Diagram.h"
#include "workbench/WindowModel.h"

namespace {

// Edges are the only statements of the DOT text with " -> ": a label's
// arrow is "→", and a '>' in it is written "&gt;".
int EdgeCount(const std::string& dot) {
    int edges = 0;
    for (std::size_t at = dot.find(" -> "); at != std::string::npos; at = dot.find(" -> ", at + 1)) ++edges;
    return edges;
}

// [FromState, ToState] of rules 1 to RuleCount, which the drawing's edges join.
emscripten::val RuleStates(const turing::Machine& machine, std::set<int32_t>& states) {
    emscripten::val rules = emscripten::val::array();
    const auto& entries = machine.Rules.entries();
    for (std::size_t position = 1;
         position < entries.size() && position <= static_cast<std::size_t>(std::max(machine.RuleCount, 0));
         ++position) {
        const turing::TRule& rule = entries[position];
        states.insert({rule.FromState, rule.ToState});
        emscripten::val pair = emscripten::val::array();
        pair.call<void>("push", rule.FromState);
        pair.call<void>("push", rule.ToState);
        rules.call<void>("push", pair);
    }
    return rules;
}

emscripten::val Diagram(turing::workbench::WindowModel& form) {
    emscripten::val diagram = emscripten::val::object();
    diagram.set("loaded", form.programLoaded());
    if (!form.programLoaded()) return diagram;
    const turing::Machine& machine = form.machine();
    const std::string dot = turing::pictures::DiagramDot(machine.Rules, machine.RuleCount);
    const int edges = EdgeCount(dot);
    std::set<int32_t> states;
    diagram.set("rules", RuleStates(machine, states));
    diagram.set("states", static_cast<int>(states.size()));
    diagram.set("dot", dot);
    diagram.set("edges", edges);
    diagram.set("engine", std::string(turing::pictures::DiagramLayoutEngine(edges)));
    return diagram;
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_diagram) { emscripten::function("diagram", &Diagram); }
