#include "check/LoadDiagnostic.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "programfile/Characters.h"
#include "programfile/NumberParser.h"
#include "text/ByteText.h"
#include "text/Utf8Letters.h"

namespace turing::check {

namespace {

// The loader quotes at most this much of a failing rule, from its end.
constexpr std::size_t kShownRuleText = 256;

std::string Quoted(const std::string& found) { return text::QuotedBytes(found, '"'); }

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
    const auto inRule = text::FirstUtf8Letter(where.ruleText);
    return inRule ? inRule : text::FirstUtf8Letter(where.found);
}

// A number that failed after a rule ran on into its line is told from that
// rule, unless the number itself explains the failure.
bool FromOverrun(const LoadLocation& where) {
    return where.overrun && !LooksDecimal(where.found) && !RuleLetter(where);
}

// "1,1,L,1": the four fields of a rule with another separator than a space;
// the rule as it should be written.
std::optional<std::string> SeparatedFields(const std::string& run) {
    const std::size_t state = run.find_first_not_of("+-0123456789");
    if (state == 0 || state == std::string::npos || run.size() < state + 5) return std::nullopt;
    const char separator = run[state];
    if (std::isalnum(static_cast<unsigned char>(separator)) || run[state + 2] != separator ||
        run[state + 4] != separator || !LooksDecimal(run.substr(0, state)) || !LooksDecimal(run.substr(state + 5)))
        return std::nullopt;
    std::string fixed = run;
    for (const std::size_t at : {state, state + 2, state + 4}) fixed[at] = ' ';
    return fixed;
}

// How the loader read the fields of a rule whose new state is no number,
// when the rule lies on one line: the characters right after the state.
std::string ToStateReading(const LoadLocation& where) {
    const std::string& text = where.ruleText;
    const auto state = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsGap) - text.begin());
    if (where.overrun || state == text.size() || text.size() < state + 4 || text.size() >= kShownRuleText ||
        text.find_first_of("\r\n") < state + 4)
        return "";
    const char symbol = text[state + 1];
    const char action = text[state + 3];
    TRule read;
    read.Symbol = symbol;
    read.Action = action;
    const auto number = ParseNumber(text.substr(0, state));
    if (!number) return "";
    read.FromState = *number;
    std::string reading = ": it is " + RuleReadAs(read, false);
    // A doubled space is the common case; other gaps are named.
    const auto second = [](char gap) { return gap == ' ' ? std::string("a second space") : QuotedCharacter(gap); };
    if (IsGap(symbol)) return reading + ", since " + second(symbol) + " after the state is taken for the symbol";
    if (IsGap(action)) return reading + ", since " + second(action) + " after the symbol is taken for the action";
    return reading;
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
    if (where.item == LoadItem::FromState) {
        if (const auto fix = SeparatedFields(where.found))
            return detail + ": the whole run is read as the state, since only a space or tab ends a field; write " +
                   text::QuotedBytes(*fix, '"');
        if (where.rule > 1 && !listedState && where.onPreviousRuleLine)
            return detail + "; text after a rule is read as the next rule";
    }
    if (where.item == LoadItem::ToState) return detail + ToStateReading(where) + "; " + kRuleForm;
    return detail;
}

std::string Detail(const LoadError& error) {
    const LoadLocation& where = error.location();
    switch (error.kind()) {
    case LoadFailure::InvalidNumber: return NumberDetail(where);
    case LoadFailure::RangeCheck: return "the rule count " + Quoted(where.found) + " lies outside -1 to 32767";
    case LoadFailure::LineFeedLineEnds:
        return "the file reads as one line and ends before the rule count of line 5; save it with CR LF line ends "
               "or convert it with unix2dos";
    case LoadFailure::EndsBeforeRuleCount: return "the file ends here, and line 5 must hold the rule count";
    case LoadFailure::Io:
    case LoadFailure::OutOfMemory:
    case LoadFailure::NotGradable: break;
    }
    return "";
}

}  // namespace

std::string QuotedCharacter(char c) { return text::QuotedBytes({&c, 1}, '\''); }

std::string RuleReadAs(const TRule& rule, bool withNewState) {
    std::string text = "read as state " + std::to_string(rule.FromState) + ", symbol " + QuotedCharacter(rule.Symbol) +
                       ", action " + QuotedCharacter(rule.Action);
    if (withNewState) text += ", new state " + std::to_string(rule.ToState);
    return text;
}

std::string_view LoadCode(LoadFailure kind) {
    switch (kind) {
    case LoadFailure::Io: break;
    case LoadFailure::InvalidNumber: return "not-a-number";
    case LoadFailure::RangeCheck: return "rule-count-out-of-range";
    case LoadFailure::LineFeedLineEnds: return "lf-line-ends";
    case LoadFailure::EndsBeforeRuleCount: return "ends-before-rule-count";
    case LoadFailure::OutOfMemory: return "out-of-memory";
    case LoadFailure::NotGradable: return "not-gradable";
    }
    return "io-error";
}

Finding LoadFinding(const LoadError& error) {
    const LoadLocation& where = error.location();
    std::string text = error.what();
    const std::string detail = Detail(error);
    if (!detail.empty()) text += ": " + detail;
    const std::string_view code = LoadCode(error.kind());
    // Where the rule that caused the failure starts, when one did.
    if (error.kind() == LoadFailure::InvalidNumber && FromOverrun(where))
        return {where.overrun->line, where.overrun->column, Severity::Error, code, text};
    return {where.line, where.column, Severity::Error, code, text};
}

FailedLoad FailedLoadOf(const LoadError& error) { return {error.what(), LoadFinding(error)}; }

}  // namespace turing::check
