#include "run/Configurations.h"

#include "core/Machine.h"
#include "text/CodePage1251Text.h"
#include "text/CsvField.h"

namespace turing::run {

namespace {

// A space would vanish between the cells' separating spaces.
constexpr std::string_view kShownSpace = "\u2423";

std::string CellText(char symbol) { return symbol == ' ' ? std::string(kShownSpace) : text::SymbolText(symbol); }

std::string LatexEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\textbackslash{}"; break;
        case '^': out += "\\textasciicircum{}"; break;
        case '~': out += "\\textasciitilde{}"; break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += '\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

std::string LatexCell(char symbol) {
    return symbol == ' ' ? std::string("\\textvisiblespace{}") : LatexEscaped(text::SymbolText(symbol));
}

// A rule as its line in the program file, its symbols shown by `cell`.
template <typename Cell>
std::string RuleLine(const TRule& rule, Cell cell) {
    return std::to_string(rule.FromState) + ' ' + cell(rule.Symbol) + ' ' + cell(rule.Action) + ' ' +
           std::to_string(rule.ToState);
}

// What the step did when it applied no rule.
std::string_view NoRuleText(const Configuration& c) { return c.state == 0 ? "halts" : "no rule"; }

std::string RulesText(const Configuration& c) {
    if (c.rules.empty()) return std::string(NoRuleText(c));
    std::string text;
    for (std::size_t i = 0; i < c.rules.size(); ++i) {
        if (i) text += ", ";
        text += "rule " + std::to_string(c.rules[i]) + ": " + RuleLine(c.applied[i], CellText);
    }
    return text;
}

std::string RulesLatex(const Configuration& c) {
    if (c.rules.empty()) return std::string(NoRuleText(c));
    std::string text;
    for (std::size_t i = 0; i < c.rules.size(); ++i) {
        if (i) text += ", ";
        text += std::to_string(c.rules[i]) + ": \\texttt{" + RuleLine(c.applied[i], LatexCell) + '}';
    }
    return text;
}

template <typename Cell>
std::string CellsWith(const Configuration& c, std::string_view stateBefore, std::string_view stateAfter, Cell cell) {
    std::string text;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        if (i) text += ' ';
        if (i == c.head) {
            text += stateBefore;
            text += std::to_string(c.state);
            text += stateAfter;
        }
        text += cell(c.cells[i]);
    }
    return text;
}

std::string ConfigurationCells(const Configuration& c) { return CellsWith(c, "[q", "]", CellText); }

std::string LatexCells(const Configuration& c) { return "\\texttt{" + CellsWith(c, "$q_{", "}$", LatexCell) + '}'; }

bool LongTable(uint64_t rows) { return rows > kMostTabularRows; }

}  // namespace

Configuration ConfigurationOf(const Machine& machine, const StepRecord& record, uint64_t step) {
    Configuration c;
    c.step = step;
    c.state = record.fromState;
    c.headPos = record.headPos;
    c.read = record.read;
    const TapeBuffer& tape = machine.Tape;
    const int64_t head = static_cast<int64_t>(record.headPos) + 2;
    int64_t first = head;
    int64_t last = head;
    const auto size = static_cast<int64_t>(tape.size());
    for (int64_t i = 0; i < std::min(first, size); ++i)
        if (tape.at(i) != kBlank) {
            first = i;
            break;
        }
    for (int64_t i = size - 1; i > last; --i)
        if (tape.at(i) != kBlank) {
            last = i;
            break;
        }
    c.cells.reserve(static_cast<std::size_t>(last - first + 1));
    for (int64_t i = first; i <= last; ++i) c.cells += i == head ? record.read : tape.at(i);
    c.head = static_cast<std::size_t>(head - first);
    c.rules = record.rules;
    for (const std::size_t position : record.rules) c.applied.push_back(machine.Rules[position]);
    return c;
}

bool ConfigurationFormatOf(std::string_view path, ConfigurationFormat& format) {
    if (path.ends_with(".txt")) format = ConfigurationFormat::Text;
    else if (path.ends_with(".csv")) format = ConfigurationFormat::Csv;
    else if (path.ends_with(".tex")) format = ConfigurationFormat::Latex;
    else return false;
    return true;
}

std::string ConfigurationsHead(ConfigurationFormat format, uint64_t rows) {
    switch (format) {
    case ConfigurationFormat::Text: return {};
    case ConfigurationFormat::Csv: return "step,state,HeadPos,read,configuration,rule,applied\n";
    case ConfigurationFormat::Latex: break;
    }
    const std::string columns = "step & configuration & rule \\\\\n\\hline\n";
    if (LongTable(rows)) return "% needs \\usepackage{longtable}\n\\begin{longtable}{rll}\n" + columns + "\\endhead\n";
    return "\\begin{tabular}{rll}\n" + columns;
}

std::string ConfigurationRow(ConfigurationFormat format, const Configuration& c) {
    const std::string step = std::to_string(c.step);
    switch (format) {
    case ConfigurationFormat::Text: return step + "  " + ConfigurationCells(c) + "  " + RulesText(c) + '\n';
    case ConfigurationFormat::Csv:
        return step + ',' + std::to_string(c.state) + ',' + std::to_string(c.headPos) + ',' +
               text::CsvField(CellText(c.read)) + ',' + text::CsvField(ConfigurationCells(c)) + ',' +
               (c.rules.empty() ? std::string() : std::to_string(c.rules.back())) + ',' + text::CsvField(RulesText(c)) +
               '\n';
    case ConfigurationFormat::Latex: break;
    }
    return step + " & " + LatexCells(c) + " & " + RulesLatex(c) + " \\\\\n";
}

std::string ConfigurationsTail(ConfigurationFormat format, uint64_t rows) {
    if (format != ConfigurationFormat::Latex) return {};
    return LongTable(rows) ? "\\end{longtable}\n" : "\\end{tabular}\n";
}

}  // namespace turing::run
