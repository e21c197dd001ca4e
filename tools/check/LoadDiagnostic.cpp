#include "LoadDiagnostic.h"

#include <optional>
#include <string_view>

#include "IoErrors.h"
#include "ByteText.h"
#include "Utf8Letters.h"

namespace turing::runner {

namespace {

std::string Quoted(const std::string& found) { return QuotedBytes(found, '"'); }

// A run of digits that is no number can only be out of range.
bool LooksDecimal(const std::string& run) {
    const std::size_t digits = run.starts_with('-') || run.starts_with('+') ? 1 : 0;
    return run.size() > digits && run.find_first_not_of("0123456789", digits) == std::string::npos;
}

// How the loader read a rule that ran on into a later line, then the failure
// that followed from it.
std::string OverrunDetail(const LoadLocation& where, const std::string& failure) {
    const OverrunRule& overrun = *where.overrun;
    return "rule " + std::to_string(overrun.rule) + " runs on into line " + std::to_string(overrun.newStateLine) +
           ", " + RuleReadAs(overrun.read, overrun.rule != where.rule) + "; " + failure + "; " + kRuleForm;
}

std::optional<std::string_view> RuleLetter(const LoadLocation& where) {
    const auto inRule = FirstUtf8Letter(where.ruleText);
    return inRule ? inRule : FirstUtf8Letter(where.found);
}

// A number that failed after a rule ran on into its line is told from that
// rule, unless the number itself explains the failure.
bool FromOverrun(const LoadLocation& where) {
    return where.overrun && !LooksDecimal(where.found) && !RuleLetter(where);
}

std::string NumberDetail(const LoadLocation& where) {
    const std::string found = Quoted(where.found);
    const std::string rule = "rule " + std::to_string(where.rule);
    std::string detail;
    switch (where.item) {
    case LoadItem::StateCount: detail = "the number of states reads " + found + ", a count must be a number"; break;
    case LoadItem::RuleCount: detail = "the rule count reads " + found + ", a count must be a number"; break;
    case LoadItem::FromState: detail = rule + " starts with " + found + ", a state must be a number"; break;
    case LoadItem::ToState: detail = rule + " goes to " + found + ", a state must be a number"; break;
    default: return "";
    }
    if (LooksDecimal(where.found)) return detail + " within -2147483648 and 2147483647";
    if (const auto ruleLetter = RuleLetter(where))
        return detail + "; the rule holds the UTF-8 letter \"" + std::string(*ruleLetter) + "\", which reads as " +
               std::to_string(ruleLetter->size()) + " characters: program files are single-byte code page 1251";
    if (FromOverrun(where)) return OverrunDetail(where, detail);
    // "q1" is a state as the rule list shows it; anything else after an earlier
    // rule is text left on that rule's line.
    const bool listedState = where.found.size() > 1 && (where.found[0] == 'q' || where.found[0] == 'Q') &&
                             LooksDecimal(where.found.substr(1));
    if (where.item == LoadItem::FromState && where.rule > 1 && !listedState)
        return detail + "; text after a rule is read as the next rule";
    if (where.item == LoadItem::ToState)
        return detail + "; " + kRuleForm;
    return detail;
}

std::string Detail(const LoadError& error) {
    const LoadLocation& where = error.location();
    const std::string message = error.what();
    if (error.code() == kInvalidNumericInput) return NumberDetail(where);
    if (message == RangeCheckError().what())
        return "the rule count " + Quoted(where.found) + " lies outside -1 to 32767";
    if (message == LineFeedLineEnds().what())
        return "the file reads as one line and ends before the rule count of line 5; save it with CR LF line ends "
               "or convert it with unix2dos";
    if (message == EndsBeforeRuleCount().what()) return "the file ends here, and line 5 must hold the rule count";
    return "";
}

}  // namespace

std::string QuotedCharacter(char c) { return QuotedBytes({&c, 1}, '\''); }

std::string RuleReadAs(const TRule& rule, bool withNewState) {
    std::string text = "read as state " + std::to_string(rule.FromState) + ", symbol " + QuotedCharacter(rule.Symbol) +
                       ", action " + QuotedCharacter(rule.Action);
    if (withNewState) text += ", new state " + std::to_string(rule.ToState);
    return text;
}

std::string FindingLine(const std::string& file, const Finding& finding) {
    std::string out = file;
    if (finding.line > 0) {
        out += ':';
        out += std::to_string(finding.line);
        out += ':';
        out += std::to_string(finding.column);
    }
    out += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    return out + finding.text;
}

Finding LoadFinding(const LoadError& error) {
    const LoadLocation& where = error.location();
    std::string text = error.what();
    const std::string detail = Detail(error);
    if (!detail.empty()) text += ": " + detail;
    // Where the rule that caused the failure starts, when one did.
    if (error.code() == kInvalidNumericInput && FromOverrun(where))
        return {where.overrun->line, where.overrun->column, Severity::Error, text};
    return {where.line, where.column, Severity::Error, text};
}

std::string LocatedLoadError(const std::string& file, const LoadError& error) {
    return FindingLine(file, LoadFinding(error));
}

}  // namespace turing::runner
