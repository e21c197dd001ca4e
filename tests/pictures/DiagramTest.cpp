#include <expat.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/DiagramFile.h"
#include "tests/programfile/TempFiles.h"

namespace turing::pictures {
namespace {

// A small program with every kind of edge: two rules on one edge, a rule
// that can never apply (rule 1 always ends the step first), two dead-end
// states (3 and 4), a control byte written on the way to the halt.
RuleTable SmallProgram() {
    RuleTable rules;
    // The fields are state, action, symbol read and next state, so {1, 'b', 'a', 2} reads a and
    // writes b. Rules are numbered from 1, and the empty entry fills index 0.
    rules.assign({
        TRule{},
        TRule{1, 'b', 'a', 2},
        TRule{1, 'L', 'a', 3},
        TRule{2, 'R', 'b', 1},
        TRule{2, '\x01', '^', 0},
        TRule{1, 'L', 'c', 2},
        TRule{2, 'L', 'a', 4},
    });
    return rules;
}

bool HasLine(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (l == line) return true;
    return false;
}

TEST(DiagramDot, ShowsStatesMarksAndRulesInTableOrder) {
    const std::string dot = DiagramDot(SmallProgram(), 6);
    const char* expected[] = {
        "  start -> \"1\";",
        "  \"0\" [shape=doublecircle, label=<0<br/><font point-size=\"9\">halt</font>>];",
        "  \"1\";",
        "  \"2\";",
        "  \"3\" [color=firebrick, style=filled, fillcolor=\"#fbe3e0\", label=<3<br/><font point-size=\"9\">dead end</font>>];",
        "  \"4\" [color=firebrick, style=filled, fillcolor=\"#fbe3e0\", label=<4<br/><font point-size=\"9\">dead end</font>>];",
        "  \"1\" -> \"2\" [label=<a → b<br align=\"left\"/>c → L<br align=\"left\"/>>];",
        "  \"1\" -> \"3\" [label=<<font color=\"grey55\">a → L</font><br align=\"left\"/>>, color=grey55, style=dashed];",
        "  \"2\" -> \"1\" [label=<b → R<br align=\"left\"/>>];",
        "  \"2\" -> \"0\" [label=<^ → \\x01<br align=\"left\"/>>];",
        "  \"2\" -> \"4\" [label=<a → L<br align=\"left\"/>>];",
    };
    // Rules 1 and 5 share the edge from 1 to 2 and stand in its label in that order. Rule 2 has
    // the same state and symbol as rule 1, hence its grey, dashed edge.
    for (const char* line : expected) EXPECT_TRUE(HasLine(dot, line)) << line << "\nin\n" << dot;
    // The rule count limits the rules drawn: without rule 6 there is no state 4.
    EXPECT_EQ(DiagramDot(SmallProgram(), 5).find("\"4\""), std::string::npos);
}

TEST(DiagramDot, WithCountsGreysRulesThatNeverApplied) {
    // Indexed by rule number, with entry 0 unused: rule 1 applied 7 times and rule 5 never. They
    // share an edge, so only rule 5's text turns grey; the edge from 2 to 0 turns grey itself
    // because its one rule never applied.
    const std::vector<uint64_t> applied{0, 7, 0, 3, 0, 0, 1};
    const std::string dot = DiagramDot(SmallProgram(), 6, &applied);
    EXPECT_TRUE(
        HasLine(dot,
                "  \"1\" -> \"2\" [label=<a → b  (7)<br align=\"left\"/><font color=\"grey55\">c → L  (0)</font>"
                "<br align=\"left\"/>>];"))
        << dot;
    EXPECT_TRUE(HasLine(dot,
                        "  \"2\" -> \"0\" [label=<<font color=\"grey55\">^ → \\x01  (0)</font><br align=\"left\"/>>, "
                        "color=grey55];"))
        << dot;
}

TEST(DiagramDot, EscapesWhatLabelsCannotHoldAndShowsCodePage1251) {
    RuleTable rules;
    // The first rule reads & and writes <, both of which need escaping in an HTML-like label. Byte
    // 0xC6 is Ж in code page 1251 and must come out as UTF-8.
    rules.assign({TRule{}, TRule{1, '<', '&', 1}, TRule{1, '\xC6', '"', 0}});
    const std::string dot = DiagramDot(rules, 2);
    EXPECT_NE(dot.find("&amp; → &lt;"), std::string::npos) << dot;
    EXPECT_NE(dot.find("&quot; → Ж"), std::string::npos) << dot;
}

// The titles of the SVG's node groups; fails the test on malformed XML.
std::multiset<std::string> SvgNodeTitles(const std::string& svg) {
    struct State {
        int nodeDepth = -1;  // depth of the open <g class="node">
        int depth = 0;
        bool inTitle = false;
        std::string title;
        std::multiset<std::string> titles;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    // Expat takes plain function pointers, so the handlers cannot capture anything and reach the
    // state through this pointer.
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& s = *static_cast<State*>(data);
            ++s.depth;
            // Expat passes names and values in turn, ending with a null pointer, hence the step of
            // 2.
            for (int i = 0; attributes[i]; i += 2)
                if (std::string(name) == "g" && std::string(attributes[i]) == "class" &&
                    std::string(attributes[i + 1]) == "node")
                    s.nodeDepth = s.depth;
            if (s.nodeDepth >= 0 && std::string(name) == "title") s.inTitle = true, s.title.clear();
        },
        [](void* data, const XML_Char* name) {
            auto& s = *static_cast<State*>(data);
            if (s.inTitle && std::string(name) == "title") s.inTitle = false, s.titles.insert(s.title);
            // Compared before the depth drops: with a node group at depth 2, its title closes at
            // depth 3 and leaves the group open. Lowering the depth first would end the group at
            // its first child.
            if (s.depth == s.nodeDepth) s.nodeDepth = -1;
            --s.depth;
        });
    // Expat may deliver one text in several pieces, none of them null-terminated, so each is
    // appended by its length.
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto& s = *static_cast<State*>(data);
        if (s.inTitle) s.title.append(text, static_cast<std::size_t>(length));
    });
    // The final 1 marks this as the last piece of input, so unclosed elements are reported as
    // errors. The error is read from the parser before it is freed.
    const bool parsed = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
    EXPECT_TRUE(parsed) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line " << XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    return state.titles;
}

TEST(DiagramThroughGraphviz, SvgHoldsOneNodePerState) {
    const testing::TempFolder dir;
    const std::string path = dir.path() + "/small.svg";
    ASSERT_EQ(WriteDiagram(DiagramDot(SmallProgram(), 6), DiagramFormat::Svg, path), "");
    std::ifstream in(path);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Besides the five states there is the node "start", from which the arrow to state 1 comes.
    EXPECT_EQ(SvgNodeTitles(svg), (std::multiset<std::string>{"start", "0", "1", "2", "3", "4"}));
    EXPECT_NE(svg.find("a → b"), std::string::npos);
}

// State 1 fans out to states 2 .. pairs + 1, a rule each: `pairs` edges
// and the start arrow.
RuleTable FanOut(int pairs) {
    std::vector<TRule> entries{TRule{}};
    for (int to = 2; to <= pairs + 1; ++to) entries.push_back(TRule{1, 'L', static_cast<char>(0x20 + to), to});
    RuleTable rules;
    rules.assign(std::move(entries));
    return rules;
}

// The columns the fanned-out states stand in: dot ranks them all in one
// (left to right), sfdp spreads them around state 1.
std::set<long> FannedColumns(const std::string& svg) {
    static const std::regex node(R"re(<title>(\d+)</title>\s*<ellipse[^>]*\bcx="(-?[0-9.]+)")re");
    std::set<long> columns;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), node); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "1") columns.insert(std::lround(std::stod((*it)[2])));
    return columns;
}

// Up to 100 edges, the start arrow included, dot lays the diagram out in
// layers; from 101 on, sfdp.
TEST(DiagramThroughGraphviz, OneEdgeMoreThanDotTakesIsLaidOutBySfdp) {
    struct Case {
        int pairs;
        const char* engine;
        bool layered;  // the fanned-out states in one column
    };
    const testing::TempFolder dir;
    for (const Case& c : {Case{99, "dot", true}, Case{100, "sfdp", false}}) {
        SCOPED_TRACE(c.pairs);
        const std::string path = dir.path() + "/fan.svg";
        ASSERT_EQ(WriteDiagram(DiagramDot(FanOut(c.pairs), c.pairs), DiagramFormat::Svg, path), "");
        std::ifstream in(path);
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(SvgNodeTitles(svg).size(), static_cast<std::size_t>(c.pairs) + 2);
        EXPECT_STREQ(DiagramLayoutEngine(c.pairs + 1), c.engine);
        EXPECT_EQ(FannedColumns(svg).size() == 1, c.layered) << FannedColumns(svg).size() << " columns";
    }
}

TEST(DiagramThroughGraphviz, EveryFormatIsWrittenAndAnUnwritablePathIsAnError) {
    const testing::TempFolder dir;
    const std::string dot = DiagramDot(SmallProgram(), 6);
    const std::pair<DiagramFormat, std::string> formats[] = {
        {DiagramFormat::Png, "\x89PNG"}, {DiagramFormat::Pdf, "%PDF"}, {DiagramFormat::Dot, "digraph"}};
    for (const auto& [format, magic] : formats) {
        // Every format goes to the same name without an extension, so the argument alone chooses
        // the format. Each file replaces the one before it, and its first bytes tell them apart.
        const std::string path = dir.path() + "/d";
        ASSERT_EQ(WriteDiagram(dot, format, path), "") << magic;
        std::ifstream in(path, std::ios::binary);
        std::string start(magic.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, magic);
        EXPECT_NE(WriteDiagram(dot, format, "/nonexistent-folder/d"), "") << magic;
    }
}

TEST(DiagramFormat, FollowsTheExtension) {
    // The numbers are the enumerator values, with -1 for an unknown extension. Case does not
    // matter, the last dot counts, as in dir.x/a.pdf, and the extension must match whole, so svgz
    // is refused.
    const std::pair<const char*, int> cases[] = {{"a.svg", 1},  {"a.PNG", 2}, {"dir.x/a.pdf", 3}, {"a.dot", 0},
                                                 {"a.jpg", -1}, {"svg", -1},  {"a.svgz", -1}};
    for (const auto& [name, expected] : cases) {
        DiagramFormat format{};
        const bool known = DiagramFormatOf(name, format);
        EXPECT_EQ(known ? static_cast<int>(format) : -1, expected) << name;
    }
}

}  // namespace
// Before a layout that may take minutes the user hears of it. Two states
// with many edges between them lay out fast enough to test it.
TEST(DiagramThroughGraphviz, ALayoutOfThousandsOfEdgesIsAnnounced) {
    const testing::TempFolder dir;
    // These two counts sit on either side of the limit: 1999 edges give no note, 2000 give exactly
    // one.
    for (const int edges : {1999, 2000}) {
        std::string dot = "digraph many {\n";
        for (int i = 0; i < edges; ++i) dot += "  a -> b;\n";
        std::vector<std::string> notes;
        ASSERT_EQ(WriteDiagram(dot + "}\n", DiagramFormat::Svg, dir.path() + "/many.svg",
                               [&notes](const std::string& line) { notes.push_back(line); }),
                  "");
        EXPECT_EQ(notes, edges < 2000
                             ? std::vector<std::string>{}
                             : std::vector<std::string>{"laying out a diagram of 2000 edges; this may take minutes"});
    }
}

}  // namespace turing::pictures
