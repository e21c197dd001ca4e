#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RuleTable.h"

namespace turing::pictures {

enum class DiagramFormat { Dot, Svg, Png, Pdf };

// The format a diagram file's name asks for (.dot, .svg, .png or .pdf, in
// any case), or false for another name.
bool DiagramFormatOf(const std::string& path, DiagramFormat& format);

// The program's state diagram as DOT text: one node per state a rule names
// (and the start state 1, marked by an arrow from nowhere), the halt state 0
// as a double circle, states that rules enter but that have no rules as dead
// ends; one edge per pair of states with its rules in table order, one per
// line as "symbol → action"; rules no step can apply grey, and an edge of
// only such rules also dashed. With `applied` (how often each table position
// applied), each line also shows its count and rules that never applied are
// grey.
std::string DiagramDot(const RuleTable& rules, int32_t ruleCount, const std::vector<uint64_t>* applied = nullptr);

// The Graphviz layout engine for a diagram of this many edges, the start
// arrow included: "dot" for the layered picture, "sfdp" for a large one.
const char* DiagramLayoutEngine(int edges);

}  // namespace turing::pictures
