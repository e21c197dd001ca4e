#include "check/LoadDiagnostic.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "check/LookAlikes.h"
#include "programfile/Characters.h"
#include "programfile/NumberParser.h"
#include "text/ByteText.h"
#include "text/Utf8Letters.h"

namespace turing::check {

namespace {

// The loader quotes at most this much of a failing rule, from its end.
constexpr std::size_t kShownRuleText = 256;

// A run of digits that is no number can only be out of range.
bool LooksDecimal(const std::string& run) {
    const std::size_t digits = run.starts_with('-') || run.starts_with('+') ? 1 : 0;
    return run.size() > digits && run.find_first_not_of("0123456789", digits) == std::string::npos;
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
void ToStateReading(const LoadLocation& where, std::vector<FindingArgument>& arguments) {
    const std::string& text = where.ruleText;
    const auto state = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsGap) - text.begin());
    const auto number = ParseNumber(text.substr(0, state));
    if (where.overrun || state == text.size() || text.size() < state + 4 || text.size() >= kShownRuleText ||
        text.find_first_of("\r\n") < state + 4 || !number) {
        arguments.emplace_back(Number(NumberFailure::ToState));
        return;
    }
    TRule read;
    read.Symbol = text[state + 1];
    read.Action = text[state + 3];
    read.FromState = *number;
    const int64_t gapAfter = IsGap(read.Symbol) ? 1 : IsGap(read.Action) ? 2 : 0;
    const char gap = gapAfter == 2 ? read.Action : read.Symbol;
    for (FindingArgument value : {Number(NumberFailure::ToStateRead), FindingArgument(read), Number(gapAfter),
                                  FindingArgument(std::string(1, gap))})
        arguments.push_back(std::move(value));
}

// A number typed with letters that pass for digits ("1O" for 10): the number
// meant, then the first such letter and its digit.
std::optional<std::vector<FindingArgument>> DigitsMeantBy(const std::string& found) {
    std::string number = found;
    std::string letter;
    std::string digit;
    for (char& c : number) {
        if (KindOf(c) == SymbolKind::Digit) continue;
        for (const char alike : LookAlikesOf(c)) {
            if (KindOf(alike) != SymbolKind::Digit) continue;
            if (letter.empty()) {
                letter = std::string(1, c);
                digit = std::string(1, alike);
            }
            c = alike;
            break;
        }
    }
    if (letter.empty() || !LooksDecimal(number)) return std::nullopt;
    return std::vector<FindingArgument>{number, letter, digit};
}

// What was read, the bytes found and the rule, then what explains the failure.
void NumberDetail(const LoadLocation& where, std::vector<FindingArgument>& arguments) {
    int64_t item = 0;
    switch (where.item) {
    case LoadItem::StateCount: item = 0; break;
    case LoadItem::RuleCount: item = 1; break;
    case LoadItem::FromState: item = 2; break;
    case LoadItem::ToState: item = 3; break;
    default: return;
    }
    for (FindingArgument value : {Number(item), FindingArgument(where.found), Number(where.rule)})
        arguments.push_back(std::move(value));
    const auto failure = [&arguments](NumberFailure kind) { arguments.emplace_back(Number(kind)); };
    if (LooksDecimal(where.found)) return failure(NumberFailure::OutOfRange);
    if (auto meant = DigitsMeantBy(where.found)) {
        failure(NumberFailure::LooksLikeDigits);
        for (FindingArgument& value : *meant) arguments.push_back(std::move(value));
        return;
    }
    if (const auto ruleLetter = RuleLetter(where)) {
        failure(NumberFailure::Utf8Letter);
        arguments.emplace_back(std::string(*ruleLetter));
        return;
    }
    if (FromOverrun(where)) {
        const OverrunRule& overrun = *where.overrun;
        failure(NumberFailure::RunsOn);
        for (FindingArgument value : {Number(overrun.rule), Number(overrun.newStateLine), FindingArgument(overrun.read),
                                      Number(overrun.rule != where.rule)})
            arguments.push_back(std::move(value));
        return;
    }
    // "q1" is a state as the rule list shows it; anything else after an earlier
    // rule is text left on that rule's line.
    const bool listedState = where.found.size() > 1 && (where.found[0] == 'q' || where.found[0] == 'Q') &&
                             LooksDecimal(where.found.substr(1));
    if (where.item == LoadItem::FromState) {
        if (const auto fix = SeparatedFields(where.found)) {
            failure(NumberFailure::Separated);
            arguments.emplace_back(*fix);
            return;
        }
        if (where.rule > 1 && !listedState && where.onPreviousRuleLine) return failure(NumberFailure::TextAfterRule);
    }
    if (where.item == LoadItem::ToState) return ToStateReading(where, arguments);
    failure(NumberFailure::Plain);
}

// The loader's message, then the values of what was expected and found.
std::vector<FindingArgument> LoadArguments(const LoadError& error) {
    const LoadLocation& where = error.location();
    std::vector<FindingArgument> arguments{std::string(error.what())};
    switch (error.kind()) {
    case LoadFailure::InvalidNumber: NumberDetail(where, arguments); break;
    case LoadFailure::RangeCheck: arguments.emplace_back(where.found); break;
    case LoadFailure::LineFeedLineEnds:
    case LoadFailure::EndsBeforeRuleCount:
    case LoadFailure::Io:
    case LoadFailure::OutOfMemory:
    case LoadFailure::NotGradable: break;
    }
    return arguments;
}

}  // namespace

std::string QuotedCharacter(char c) { return text::QuotedBytes({&c, 1}, '\''); }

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
    std::vector<FindingArgument> arguments = LoadArguments(error);
    const std::string_view code = LoadCode(error.kind());
    // Where the rule that caused the failure starts, when one did.
    if (error.kind() == LoadFailure::InvalidNumber && FromOverrun(where))
        return {where.overrun->line, where.overrun->column, Severity::Error, code, std::move(arguments)};
    return {where.line, where.column, Severity::Error, code, std::move(arguments)};
}

FailedLoad FailedLoadOf(const LoadError& error) { return {error.what(), LoadFinding(error)}; }

}  // namespace turing::check
