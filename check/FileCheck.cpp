#include "check/FileCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "check/LookAlikes.h"
#include "programfile/NumberParser.h"
#include "programfile/Reader.h"
#include "text/Utf8Letters.h"

namespace turing::check {

namespace {

// Cyrillic capital En, code page 1251: the look-alike of the action H.
constexpr char kCyrillicEn = '\xCD';

// Takes the next stretch of non-gap characters off the front of text and leaves text at the gap
// behind it: from " 12 a" it returns "12" and leaves " a". An empty result means nothing but gaps
// was left.
std::string_view NextRun(std::string_view& text) {
    const auto begin = std::find_if(text.begin(), text.end(), [](char c) { return !IsGap(c); });
    const auto end = std::find_if(begin, text.end(), IsGap);
    // Offsets, not the iterator-pair constructor, which some C++20 libraries lack.
    const std::string_view run =
        text.substr(static_cast<std::size_t>(begin - text.begin()), static_cast<std::size_t>(end - begin));
    text.remove_prefix(static_cast<std::size_t>(end - text.begin()));
    return run;
}

// How many rules `text` holds one after another, each a state, one gap,
// symbol, separator, action and a new state; 0 when it holds anything else.
int32_t RulesIn(std::string_view text) {
    int32_t count = 0;
    for (std::string_view from = NextRun(text); !from.empty(); from = NextRun(text)) {
        // The fields after the state are taken by position, not as runs, because the symbol may
        // itself be a space. In "1 0 L 2" the run "1" leaves " 0 L 2"; the four characters of gap,
        // symbol, separator and action are dropped, and the next run, "2", is the new state. One
        // misfit makes the whole text count as 0.
        if (!ParseNumber(from) || text.size() < 4 || !IsGap(text[0])) return 0;
        text.remove_prefix(4);
        if (!ParseNumber(NextRun(text))) return 0;
        ++count;
    }
    return count;
}

// A line that would load as one rule and nothing else.
bool IsRuleLine(std::string_view line) { return RulesIn(line) == 1; }

FindingArgument Byte(char c) { return std::string(1, c); }

}  // namespace

std::optional<Finding> FileCheck::StuckLookAlike(const StuckAt& stuck) const {
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const TRule& rule = machine_.Rules[k + 1];
        if (rule.FromState != stuck.state || !LookAlike(rule.Symbol, stuck.symbol)) continue;
        const TextPosition at = PositionAt(lineStarts_, FieldsOf(trace_.rules[k]).symbol);
        return Finding{at.line,
                       at.column,
                       Severity::Warning,
                       "stuck-on-look-alike",
                       {stuck.state, Byte(stuck.symbol), Number(k + 1), Byte(rule.Symbol)}};
    }
    return std::nullopt;
}

// A lone LF is no line end for the loader, though every editor shows one.
void FileCheck::LineFeeds(uint64_t bound) {
    const std::string_view read = std::string_view(bytes_).substr(0, MemorySize(bound));
    std::size_t count = 0;
    uint64_t first = 0;
    for (std::size_t at = read.find(kLineFeed); at != std::string_view::npos; at = read.find(kLineFeed, at + 1)) {
        if (at > 0 && read[at - 1] == kCarriageReturn) continue;
        // A given tape replaces line 2 with whatever it held.
        if (givenTape_ && at >= trace_.tapeBegin && at < trace_.tapeEnd) continue;
        if (count++ == 0) first = at;
    }
    if (count == 0) return;
    Warn("lone-lf", first,
         {Number(LineOf(first)), Number(first >= trace_.tapeBegin && first < trace_.tapeEnd), Number(count)});
}

void FileCheck::RuleCount() {
    const int32_t n = machine_.RuleCount;
    if (readRules_ < n) {
        Warn("rule-count-short", trace_.ruleCountAt, {RuleCountLine(), n, readRules_});
        return;
    }
    // Rules right after the last rule read, on the rest of its line and on
    // the lines after it (blank lines between them allowed), are rules the
    // count leaves out.
    const auto after = static_cast<std::size_t>(std::lower_bound(lineStarts_.begin(), lineStarts_.end(), trace_.stop) -
                                                lineStarts_.begin());
    const uint64_t restEnd = after < lineStarts_.size() ? lineStarts_[after] : bytes_.size();
    const std::string_view rest = Bytes(trace_.stop, restEnd);
    const int32_t onRest = RulesIn(rest);
    int64_t unreadRules = onRest;
    std::vector<uint64_t> unread;
    for (std::size_t k = after; k < lineStarts_.size(); ++k) {
        const std::string_view line = Line(k);
        if (std::all_of(line.begin(), line.end(), IsGap)) continue;
        const int32_t rules = RulesIn(line);
        if (rules == 0) break;
        unread.push_back(k + 1);
        unreadRules += rules;
    }
    if (unreadRules == 0) return;
    const auto written = std::max(n, 0) + unreadRules;
    // The common case, one rule a line, in lines; otherwise in rules.
    if (onRest == 0 && unreadRules == static_cast<int64_t>(unread.size()) && !twoOnALine_) {
        Warn("rules-not-read", trace_.ruleCountAt,
             {Number(true), RuleCountLine(), n, written, Number(unread.front()), Number(unread.back())});
        return;
    }
    const uint64_t first =
        onRest > 0
            ? trace_.stop + static_cast<uint64_t>(std::find_if_not(rest.begin(), rest.end(), IsGap) - rest.begin())
            : lineStarts_[static_cast<std::size_t>(unread.front() - 1)];
    const TextPosition at = PositionAt(lineStarts_, first);
    Warn("rules-not-read", trace_.ruleCountAt,
         {Number(false), RuleCountLine(), n, written, Number(at.line), Number(at.column)});
}

void FileCheck::Rules() {
    const RuleAnalysis analysis = AnalyseRules(machine_.Rules, readRules_);
    const auto& rules = machine_.Rules;
    const auto at = [this](std::size_t p) { return trace_.rules[p - 1].begin; };
    for (std::size_t p = 1; p < analysis.canApply.size(); ++p) {
        if (analysis.canApply[p]) continue;
        const TRule& rule = rules[p];
        if (rule.FromState == 0) {
            Warn("rule-for-state-0", at(p), {Number(p)});
            continue;
        }
        std::size_t first = 1;
        while (rules[first].FromState != rule.FromState || rules[first].Symbol != rule.Symbol) ++first;
        Warn("rule-never-applies", at(p), {Number(p), rule.FromState, Byte(rule.Symbol), Number(first)});
    }
    for (const int32_t state : analysis.deadEnds) {
        std::size_t p = 1;
        while (rules[p].ToState != state) ++p;
        Warn("state-without-rules", at(p), {state, Number(p)});
    }
    if (!analysis.entersHalt) Warn("never-halts", trace_.ruleCountAt);
    UnenteredStates(analysis);
}

// Every run starts in state 1: the rules of a state that no applicable rule
// leads to from there never apply.
void FileCheck::UnenteredStates(const RuleAnalysis& analysis) {
    const auto& rules = machine_.Rules;
    const auto last = static_cast<std::size_t>(readRules_);
    std::map<int32_t, std::vector<std::size_t>> own;  // state -> its rules
    std::set<int32_t> entered;
    for (std::size_t p = 1; p <= last; ++p) {
        own[rules[p].FromState].push_back(p);
        entered.insert(rules[p].ToState);
    }
    if (own.empty()) return;
    const auto at = [this](std::size_t p) { return trace_.rules[p - 1].begin; };
    if (!own.contains(1)) {
        Warn("no-state-1", at(1));
        return;
    }
    std::set<int32_t> reached{1};
    std::vector<int32_t> pending{1};
    while (!pending.empty()) {
        const int32_t state = pending.back();
        pending.pop_back();
        const auto found = own.find(state);
        if (found == own.end()) continue;
        for (const std::size_t p : found->second)
            if (analysis.canApply[p] && reached.insert(rules[p].ToState).second) pending.push_back(rules[p].ToState);
    }
    for (const auto& [state, list] : own) {
        if (state == 0 || reached.contains(state)) continue;
        Warn("state-never-reached", at(list.front()), {state, Number(entered.contains(state)), Number(list.size())});
    }
}

FileCheck::RuleFields FileCheck::FieldsOf(const LoadTrace::Rule& rule) const {
    const std::string_view text = Bytes(rule.begin, rule.end);
    const auto state = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsGap) - text.begin());
    const uint64_t gap = rule.begin + std::min(state, Reader::kMaxNumberLength);
    return {gap, gap + 1, gap + 2, gap + 3};
}

bool FileCheck::IsLoneNumber(uint64_t line) const {
    // Lines count from 1. Numbers outside the file give false, so ShiftedLines can ask about the
    // lines after stateLine without checking that they exist.
    if (line == 0 || line > lineStarts_.size()) return false;
    std::string_view text = Line(static_cast<std::size_t>(line - 1));
    // Relies on evaluation from left to right: the first NextRun takes the number, and the second
    // must find nothing after it.
    return ParseNumber(NextRun(text)) && NextRun(text).empty();
}

// Line 3 missing moves the counts up a line, so line 5 holds the first rule;
// line 3 doubled moves them down, so the number of states is read from the
// second comment, and the two counts stand alone on the lines after it.
bool FileCheck::ShiftedLines(uint64_t stateLine) {
    const uint64_t countLine = LineOf(trace_.ruleCountAt);
    const auto isRuleLine = [this](uint64_t line) {
        return line > 0 && line <= lineStarts_.size() && IsRuleLine(Line(static_cast<std::size_t>(line - 1)));
    };
    if (trace_.ruleCountAt > 0 && isRuleLine(countLine)) {
        Warn("count-line-holds-rule", trace_.ruleCountAt, {Number(countLine)});
        return true;
    }
    if (IsLoneNumber(stateLine) || !IsLoneNumber(stateLine + 1) || !IsLoneNumber(stateLine + 2) ||
        !isRuleLine(stateLine + 3))
        return false;
    Warn("comment-line-doubled", lineStarts_[static_cast<std::size_t>(stateLine - 1)], {Number(stateLine)});
    return true;
}

// Rules stand in file order, so their lines are found in one sweep over the
// line starts rather than a search for each.
void FileCheck::RuleLines() {
    std::size_t line = 1;
    const auto lineOf = [this, &line](uint64_t offset) {
        if (offset < lineStarts_[line - 1]) return LineOf(offset);
        while (line < lineStarts_.size() && lineStarts_[line] <= offset) ++line;
        return static_cast<uint64_t>(line);
    };
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const LoadTrace::Rule& rule = trace_.rules[k];
        const uint64_t begin = lineOf(rule.begin);
        ruleLines_.emplace_back(begin, lineOf(rule.end - 1));
    }
}

// Rule k (0-based) begins on the line where the rule before it began and ended.
bool FileCheck::SharesLine(std::size_t k) const {
    const uint64_t line = BeginLine(k - 1);
    return EndLine(k - 1) == line && BeginLine(k) == line;
}

// Rules that load but read otherwise than they look: a rule running on into
// the next line (told only before rule `runOnBefore`), one without its new
// state, two on one line, a separator that is not a space or tab, a
// lowercase move or a Cyrillic H.
void FileCheck::RuleTexts(int32_t runOnBefore) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const LoadTrace::Rule& rule = trace_.rules[k];
        const auto p = static_cast<int32_t>(k + 1);
        if (!rule.whole) {
            Warn("rule-without-new-state", rule.begin, {p, ReadAs(p)});
            continue;
        }
        const std::string_view text = Bytes(rule.begin, rule.end);
        // A UTF-8 letter has its own warning, which explains the rest.
        if (text::FirstUtf8Letter(text)) continue;
        if (EndLine(k) > BeginLine(k)) {
            if (p < runOnBefore) Warn("rule-runs-on", rule.begin, {p, Number(EndLine(k)), ReadAs(p)});
            continue;
        }
        if (k > 0 && SharesLine(k)) Warn("two-rules-on-a-line", rule.begin, {p, Number(BeginLine(k)), ReadAs(p)});
        const RuleFields fields = FieldsOf(rule);
        // After the symbol or before it.
        for (const auto& [offset, afterSymbol] : {std::pair{fields.gap, false}, std::pair{fields.separator, true}}) {
            const char c = At(offset);
            if (c == ' ' || c == '\t') continue;
            Warn("rule-separator", offset, {p, Byte(c), Number(afterSymbol), ReadAs(p)});
        }
        const char action = At(fields.action);
        if (action == 'l' || action == 'r' || action == 'h')
            Warn("lowercase-action", fields.action, {p, Byte(action), ReadAs(p)});
        if (action == kCyrillicEn) Warn("cyrillic-action", fields.action, {p, Byte(action), ReadAs(p)});
    }
}

// A Latin letter and its Cyrillic double on the tape and in the rules never
// match each other, though the window shows them alike.
void FileCheck::LookAlikes() {
    std::array<std::optional<SymbolUse>, 256> first;
    const auto use = [&first](uint64_t offset, char c, SymbolPlace place, std::size_t rule,
                              std::optional<std::size_t> tapeIndex = std::nullopt) {
        auto& slot = first[static_cast<unsigned char>(c)];
        if (!slot)
            slot = SymbolUse{offset, static_cast<unsigned char>(c), place, static_cast<int64_t>(rule), tapeIndex};
    };
    const std::string_view tape = Tape();
    for (const std::string_view group : kLookAlikeGroups)
        for (const char c : group)
            if (const std::size_t at = tape.find(c); at != std::string_view::npos)
                use(TapeOffset(at), c, TapePlace(), 0, at);
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const RuleFields fields = FieldsOf(trace_.rules[k]);
        // A rule the file ends in reads the end mark past its end.
        if (fields.symbol < bytes_.size()) use(fields.symbol, At(fields.symbol), SymbolPlace::RuleReads, k + 1);
        if (fields.action < bytes_.size()) use(fields.action, At(fields.action), SymbolPlace::RuleWrites, k + 1);
    }
    const auto byte = [](const SymbolUse& found) { return Byte(static_cast<char>(found.byte)); };
    // The tape's digits and letters of each script: the odd one out is the mistake.
    const auto count = [&tape](char of) {
        return static_cast<std::size_t>(
            std::count_if(tape.begin(), tape.end(), [of](char c) { return KindOf(c) == KindOf(of); }));
    };
    for (const std::string_view group : kLookAlikeGroups)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const auto& a = first[static_cast<unsigned char>(group[i])];
                const auto& b = first[static_cast<unsigned char>(group[j])];
                if (!a || !b) continue;
                const SymbolUse& earlier = a->offset < b->offset ? *a : *b;
                const SymbolUse& later = a->offset < b->offset ? *b : *a;
                if (a->tapeIndex && b->tapeIndex && count(group[i]) != count(group[j])) {
                    const bool firstOdd = count(group[i]) < count(group[j]);
                    const SymbolUse& odd = firstOdd ? *a : *b;
                    const SymbolUse& usual = firstOdd ? *b : *a;
                    const uint64_t column =
                        givenTape_ ? *usual.tapeIndex + 1 : PositionAt(lineStarts_, usual.offset).column;
                    Warn("look-alike-on-tape", odd.offset,
                         {Number(givenTape_.has_value()), byte(odd), byte(usual), Number(column)});
                    continue;
                }
                Warn(
                    "look-alike", later.offset,
                    {Number(later.place), later.rule, byte(later), Number(earlier.place), earlier.rule, byte(earlier)});
            }
}

// A space or tab at an end of line 2 is a symbol to the machine, not the
// blank, and one no rule reads sticks the machine there.
void FileCheck::TapeEnds() {
    if (givenTape_) return;
    const std::string_view tape = Tape();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    const auto unread = [this](char c) {
        for (int32_t p = 1; p <= readRules_; ++p)
            if (machine_.Rules[static_cast<std::size_t>(p)].Symbol == c) return false;
        return true;
    };
    const auto trailing =
        static_cast<std::size_t>(std::find_if_not(tape.rbegin(), tape.rend(), isSpace) - tape.rbegin());
    if (trailing > 0 && trailing < tape.size() && unread(tape[tape.size() - trailing]))
        Warn("tape-ends-in-space", TapeOffset(tape.size() - trailing), {Byte(tape[tape.size() - trailing])});
    if (!tape.empty() && isSpace(tape.front()) && unread(tape.front()))
        Warn("tape-begins-with-space", TapeOffset(0), {Byte(tape.front())});
}

void FileCheck::Utf8Letters() {
    const std::string_view bytes(bytes_);
    const auto warn = [this](std::string_view letter, uint64_t offset, SymbolPlace place, std::size_t rule) {
        Warn("utf8-letter", offset, {Number(place), Number(rule), std::string(letter)});
    };
    const std::string_view tape = Tape();
    if (const auto letter = text::FirstUtf8Letter(tape))
        warn(*letter, TapeOffset(static_cast<std::size_t>(letter->data() - tape.data())), TapePlace(), 0);
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const LoadTrace::Rule& rule = trace_.rules[k];
        if (const auto letter = text::FirstUtf8Letter(Bytes(rule.begin, rule.end)))
            warn(*letter, static_cast<uint64_t>(letter->data() - bytes.data()), SymbolPlace::RuleReads, k + 1);
    }
}

// Line 4 is only shown, so a wrong number there goes unnoticed. A count
// that takes in state 0 as well is no mistake.
void FileCheck::StateCount() {
    std::set<int32_t> used;
    for (int32_t p = 1; p <= readRules_; ++p) {
        const TRule& rule = machine_.Rules[static_cast<std::size_t>(p)];
        for (const int32_t state : {rule.FromState, rule.ToState})
            if (state != 0) used.insert(state);
    }
    const FindingArgument line = Number(LineOf(trace_.stateCountAt));
    if (trace_.stateCount < 0) Warn("state-count-negative", trace_.stateCountAt, {line, Number(trace_.stateCount)});
    else if (trace_.stateCount < static_cast<int64_t>(used.size()))
        Warn("state-count-short", trace_.stateCountAt, {line, Number(trace_.stateCount), Number(used.size())});
}

}  // namespace turing::check
