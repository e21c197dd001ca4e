#include "pictures/Diagram.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "core/RuleAnalysis.h"
#include "text/CodePage1251Text.h"
#include "text/MarkupText.h"

namespace turing::pictures {

namespace {

constexpr const char* kGrey = "grey55";

// Moves and the hold print as their own character; any other action is a symbol, shown the way the
// rule's read symbol is.
std::string ActionText(char action) {
    if (action == kActionRight || action == kActionLeft || action == kActionHold) return std::string(1, action);
    return text::SymbolText(action);
}

std::string Node(int32_t state) { return '"' + std::to_string(state) + '"'; }

// dot draws the tidy layered picture of a state diagram, but on a tangled
// graph of a few hundred edges its layout takes minutes; beyond this many
// edges the force-directed sfdp lays it out in a fraction of a second.
constexpr int kDotEdgeLimit = 100;

}  // namespace

const char* DiagramLayoutEngine(int edges) { return edges <= kDotEdgeLimit ? "dot" : "sfdp"; }

bool DiagramFormatOf(const std::string& path, DiagramFormat& format) {
    static const std::pair<const char*, DiagramFormat> kExtensions[] = {{".dot", DiagramFormat::Dot},
                                                                        {".svg", DiagramFormat::Svg},
                                                                        {".png", DiagramFormat::Png},
                                                                        {".pdf", DiagramFormat::Pdf}};
    // Without this the subtraction below would wrap for a shorter name and substr would throw.
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 may have as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, kind] : kExtensions)
        if (extension == name) {
            format = kind;
            return true;
        }
    return false;
}

std::string DiagramDot(const RuleTable& rules, int32_t ruleCount, const std::vector<uint64_t>* applied) {
    const RuleAnalysis analysis = AnalyseRules(rules, ruleCount);
    // A negative count becomes 0 before the cast, which would otherwise make it enormous. Table
    // positions run from 1 to n.
    const auto n = static_cast<std::size_t>(std::max<int64_t>(0, rules.tried(ruleCount)));
    // Without counts every rule passes as used; with them, a position past the end of the vector
    // reads as never applied.
    auto used = [applied](std::size_t position) {
        return !applied || (position < applied->size() && (*applied)[position] > 0);
    };

    // State 1 is there from the outset, so the start arrow has its node even when the table is
    // empty.
    std::set<int32_t> states{1};
    std::vector<std::pair<int32_t, int32_t>> pairs;  // in order of their first rule
    std::map<std::pair<int32_t, int32_t>, std::vector<std::size_t>> pairRules;
    for (std::size_t position = 1; position <= n; ++position) {
        const TRule& rule = rules[position];
        states.insert(rule.FromState);
        states.insert(rule.ToState);
        auto& list = pairRules[{rule.FromState, rule.ToState}];
        // An empty list means the pair is new, so this test must come before the push. Rules 1 to
        // 2, 2 to 0 and 1 to 2 give the pairs (1,2) and (2,0), with positions 1 and 3 under the
        // first.
        if (list.empty()) pairs.emplace_back(rule.FromState, rule.ToState);
        list.push_back(position);
    }

    std::ostringstream dot;
    dot << "digraph program {\n"
           "  rankdir=LR;\n"
           "  overlap=prism;\n"
           "  node [shape=circle, fontname=\"DejaVu Sans\"];\n"
           "  edge [fontname=\"DejaVu Sans\", fontsize=11];\n"
           "  start [shape=none, label=\"\", width=0, height=0];\n"
           "  start -> \"1\";\n";
    const std::set<int32_t> deadEnds(analysis.deadEnds.begin(), analysis.deadEnds.end());
    for (const int32_t state : states) {
        dot << "  " << Node(state);
        // Tested before the dead ends, so state 0 is drawn as the halt whatever that set holds.
        if (state == 0) dot << " [shape=doublecircle, label=<0<br/><font point-size=\"9\">halt</font>>]";
        else if (deadEnds.count(state))
            dot << " [color=firebrick, style=filled, fillcolor=\"#fbe3e0\", label=<" << state
                << "<br/><font point-size=\"9\">dead end</font>>]";
        dot << ";\n";
    }
    for (const auto& pair : pairs) {
        const std::vector<std::size_t>& list = pairRules[pair];
        bool anyCan = false;
        bool anyUsed = false;
        std::string label;
        for (const std::size_t position : list) {
            const TRule& rule = rules[position];
            const bool can = analysis.canApply[position];
            anyCan = anyCan || can;
            anyUsed = anyUsed || (can && used(position));
            std::string line = text::SymbolText(rule.Symbol) + " → " + ActionText(rule.Action);
            if (applied) line += "  (" + std::to_string(position < applied->size() ? (*applied)[position] : 0) + ")";
            // Done before the font tag is added, so that the tag itself does not pass through
            // MarkupText.
            line = text::MarkupText(line);
            if (!can || !used(position)) line = std::string("<font color=\"") + kGrey + "\">" + line + "</font>";
            label += line + "<br align=\"left\"/>";
        }
        dot << "  " << Node(pair.first) << " -> " << Node(pair.second) << " [label=<" << label << ">";
        // One live rule keeps the edge in full colour: if one of two rules cannot apply and the
        // other has count 3, only the first line is grey. If the other has count 0, the edge is
        // grey but solid.
        if (!anyCan) dot << ", color=" << kGrey << ", style=dashed";
        else if (!anyUsed) dot << ", color=" << kGrey;
        dot << "];\n";
    }
    dot << "}\n";
    return dot.str();
}

}  // namespace turing::pictures
