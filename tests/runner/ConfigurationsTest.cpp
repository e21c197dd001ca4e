#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runner/RunnerProcess.h"

namespace turing::testing {
namespace {

// A CSV line's fields, quotes undone and the mark that keeps a spreadsheet
// from reading "+" as a formula taken off.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields)
        if (field.size() > 1 && field[0] == '\'' && std::string("=+-@").find(field[1]) != std::string::npos)
            field.erase(0, 1);
    return fields;
}

// A configuration read back from its text: "1 0 [q3]1 1".
struct Written {
    std::vector<std::string> cells;
    std::size_t head = 0;
    std::string state;
};

Written ReadConfiguration(const std::string& text) {
    Written w;
    std::istringstream words(text);
    for (std::string cell; words >> cell;) {
        if (cell.starts_with("[q")) {
            const std::size_t close = cell.find(']');
            w.state = cell.substr(2, close - 2);
            w.head = w.cells.size();
            cell = cell.substr(close + 1);
        }
        w.cells.push_back(cell);
    }
    return w;
}

std::string ConfigurationText(Written w) {
    while (w.cells.size() > w.head + 1 && w.cells.back() == "^") w.cells.pop_back();
    while (w.head > 0 && w.cells.front() == "^") {
        w.cells.erase(w.cells.begin());
        --w.head;
    }
    std::string text;
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        text += (i ? " " : "") + (i == w.head ? "[q" + w.state + "]" : std::string()) + w.cells[i];
    return text;
}

// The configuration after the last rule of a step acted ("L" moves the head
// right, "R" left, "H" only changes the state) and its moves played.
std::string Next(const std::string& configuration, const nlohmann::json& step) {
    Written w = ReadConfiguration(configuration);
    w.state = std::to_string(step["to"].get<int>());
    const std::string action = step["action"].is_null() ? "H" : step["action"].get<std::string>();
    if (action == "L") {
        if (++w.head == w.cells.size()) w.cells.emplace_back("^");
    } else if (action == "R") {
        if (w.head == 0) w.cells.insert(w.cells.begin(), "^");
        else --w.head;
    } else if (action != "H") {
        w.cells[w.head] = action;
    }
    return ConfigurationText(w);
}

// Each row says what the trace says of its step, and each row's tape is the
// one before it with that step's rule applied: the configurations follow the
// machine, not only its numbers.
TEST(RunnerConfigurations, FollowTheTraceStepByStep) {
    for (const char* example : {"binary-increment.mt", "palindrome.mt", "unary-adder.mt", "prg1.mt"}) {
        SCOPED_TRACE(example);
        TempFolder dir;
        const RunResult run =
            RunTuring({"--trace", "t.jsonl", "--configurations", "c.csv", Example(example)}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> trace = Lines(ReadFile(dir.path() + "/t.jsonl"));
        const std::vector<std::string> rows = Lines(ReadFile(dir.path() + "/c.csv"));
        ASSERT_GT(trace.size(), 5u);
        ASSERT_EQ(rows.size(), trace.size() + 1);
        EXPECT_EQ(rows[0], "step,state,HeadPos,read,configuration,rule,applied");
        std::string expected;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            SCOPED_TRACE(rows[i + 1]);
            const nlohmann::json step = nlohmann::json::parse(trace[i]);
            const std::vector<std::string> row = CsvFields(rows[i + 1]);
            ASSERT_EQ(row.size(), 7u);
            EXPECT_EQ(row[0], std::to_string(step["step"].get<uint64_t>()));
            EXPECT_EQ(row[1], std::to_string(step["from"].get<int>()));
            EXPECT_EQ(row[2], std::to_string(step["HeadPos"].get<int>()));
            EXPECT_EQ(row[3], step["read"].get<std::string>());
            EXPECT_EQ(row[5], step["rule"].is_null() ? "" : std::to_string(step["rule"].get<std::size_t>()));
            EXPECT_EQ(ReadConfiguration(row[4]).cells[ReadConfiguration(row[4]).head], row[3]);
            if (i > 0) {
                EXPECT_EQ(row[4], expected);
            }
            expected = Next(row[4], step);
        }
        EXPECT_EQ(CsvFields(rows.back())[6], "halts");
    }
}

TEST(RunnerConfigurations, TheStepsAskedForAreWritten) {
    struct Case {
        std::vector<std::string> args;
        uint64_t first, last;  // first > last: none
    };
    // binary-increment.mt halts after 11 steps.
    const Case cases[] = {
        {{}, 1, 11},
        {{"--steps", "3"}, 1, 3},
        {{"--from", "4", "--to", "6"}, 4, 6},
        {{"--from", "10"}, 10, 11},
        {{"--to", "2"}, 1, 2},
        {{"--from", "12"}, 12, 11},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        SCOPED_TRACE(::testing::PrintToString(args));
        TempFolder dir;
        args.insert(args.end(), {"--configurations", "c.txt", Example("binary-increment.mt")});
        const RunResult run = RunTuring(args, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<uint64_t> steps;
        for (const std::string& line : Lines(ReadFile(dir.path() + "/c.txt")))
            steps.push_back(std::stoull(line.substr(0, line.find(' '))));
        std::vector<uint64_t> expected;
        for (uint64_t step = c.first; step <= c.last; ++step) expected.push_back(step);
        EXPECT_EQ(steps, expected);
    }
}

TEST(RunnerConfigurations, AStepRangeThatCannotBeIsBadUsage) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--steps", "3", "p.mt"}, "--steps, --from and --to go with --configurations"},
        {{"--configurations", "c.txt", "--steps", "3", "--to", "5", "p.mt"}, "--steps takes no --from or --to"},
        {{"--configurations", "c.txt", "--from", "0", "p.mt"}, "steps are counted from 1"},
        {{"--configurations", "c.txt", "--from", "6", "--to", "5", "p.mt"}, "--from is past --to"},
        {{"--configurations", "c.pdf", "p.mt"}, "--configurations needs a file name ending in .txt, .csv or .tex"},
        {{"--configurations", "c.txt", "--suite", "s.suite", "p.mt"}, "--suite takes only"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        TempFolder dir;
        const RunResult run = RunTuring(args, dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("turing-run: " + message), std::string::npos) << run.err;
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{});
    }
}

// Symbols LaTeX reads as commands, and a space, which would vanish between the cells.
TEST(RunnerConfigurations, LatexEscapesEverySymbolItReadsAsMarkup) {
    TempFolder dir;
    dir.write("odd.mt", "odd symbols\r\n&_ $\r\n\r\n1\r\n4\r\n1 & L 1\r\n1 _ L 1\r\n1   L 1\r\n1 $ # 0\r\n");
    const RunResult run = RunTuring({"--configurations", "c.tex", "odd.mt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(dir.path() + "/c.tex"),
              "\\begin{tabular}{rll}\n"
              "step & configuration & rule \\\\\n"
              "\\hline\n"
              "1 & \\texttt{$q_{1}$\\& \\_ \\textvisiblespace{} \\$} & 1: \\texttt{1 \\& L 1} \\\\\n"
              "2 & \\texttt{\\& $q_{1}$\\_ \\textvisiblespace{} \\$} & 2: \\texttt{1 \\_ L 1} \\\\\n"
              "3 & \\texttt{\\& \\_ $q_{1}$\\textvisiblespace{} \\$} & 3: \\texttt{1 \\textvisiblespace{} L 1} \\\\\n"
              "4 & \\texttt{\\& \\_ \\textvisiblespace{} $q_{1}$\\$} & 4: \\texttt{1 \\$ \\# 0} \\\\\n"
              "5 & \\texttt{\\& \\_ \\textvisiblespace{} $q_{0}$\\#} & halts \\\\\n"
              "\\end{tabular}\n");
    const RunResult text = RunTuring({"--configurations", "c.txt", "odd.mt"}, dir.path());
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(Lines(ReadFile(dir.path() + "/c.txt"))[2], "3  & _ [q1]\u2423 $  rule 3: 1 \u2423 L 1");
}

// A tabular cannot break across pages; a long run goes in a longtable.
TEST(RunnerConfigurations, ALongLatexTableCanBreakAcrossPages) {
    struct Case {
        std::string steps, environment;
        std::size_t begin, firstRow;  // the lines where they stand
    };
    for (const Case& c : {Case{"40", "tabular", 0, 3}, Case{"41", "longtable", 1, 5}}) {
        SCOPED_TRACE(c.steps);
        TempFolder dir;
        const RunResult run =
            RunTuring({"--configurations", "c.tex", "--steps", c.steps, Example("bb.mt")}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(ReadFile(dir.path() + "/c.tex"));
        ASSERT_EQ(lines.size(), c.firstRow + std::stoul(c.steps) + 1);
        EXPECT_EQ(lines[c.begin], "\\begin{" + c.environment + "}{rll}");
        EXPECT_EQ(lines[c.firstRow - 1], c.environment == "longtable" ? "\\endhead" : "\\hline");
        EXPECT_EQ(lines[c.firstRow].substr(0, 4), "1 & ");
        EXPECT_EQ(lines.back(), "\\end{" + c.environment + "}");
    }
}

// A spreadsheet takes a cell that starts with = for a formula.
TEST(RunnerConfigurations, CsvCellsAreNeverFormulas) {
    TempFolder dir;
    dir.write("eq.mt", "formula\r\n=1\r\n\r\n1\r\n2\r\n1 = L 1\r\n1 1 L 0\r\n");
    const RunResult run = RunTuring({"--configurations", "c.csv", "eq.mt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = Lines(ReadFile(dir.path() + "/c.csv"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "1,1,0,'=,[q1]= 1,1,rule 1: 1 = L 1");
    EXPECT_EQ(rows[2], "2,1,1,1,'= [q1]1,2,rule 2: 1 1 L 0");
    EXPECT_EQ(rows[3], "3,0,2,^,'= 1 [q0]^,,halts");
}

}  // namespace
}  // namespace turing::testing
