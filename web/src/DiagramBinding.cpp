// The state diagram of the program in the window: the DOT text the runner
// writes for --diagram NAME.dot, its count of edges and the Graphviz engine
// the runner would lay it out with; the page lays it out itself.
#include <emscripten/bind.h>
#include <emscripten/val.h>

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

emscripten::val Diagram(turing::workbench::WindowModel& form) {
    const turing::Machine& machine = form.machine();
    const std::string dot = turing::pictures::DiagramDot(machine.Rules, machine.RuleCount);
    emscripten::val diagram = emscripten::val::object();
    const int edges = EdgeCount(dot);
    diagram.set("dot", dot);
    diagram.set("edges", edges);
    diagram.set("engine", std::string(turing::pictures::DiagramLayoutEngine(edges)));
    return diagram;
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_diagram) { emscripten::function("diagram", &Diagram); }
