#include "check/FileCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "check/LookAlikes.h"
#include "programfile/NumberParser.h"
#include "programfile/Reader.h"
#include "text/ByteText.h"
#include "text/Utf8Letters.h"

namespace turing::check {

namespace {

// The missing rule's list line, with the end mark drawn as its control picture.
constexpr const char* kMissingRuleLine = "\" q0 \u241A  ->  \u241A q0 \"";
// Cyrillic capital En, code page 1251: the look-alike of the action H.
constexpr char kCyrillicEn = '\xCD';

std::string Range(const char* what, uint64_t first, uint64_t last) {
    if (first == last) return std::string(what) + " " + std::to_string(first);
    return std::string(what) + "s " + std::to_string(first) + "-" + std::to_string(last);
}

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
        if (!ParseNumber(from) || text.size() < 4 || !IsGap(text[0])) return 0;
        text.remove_prefix(4);
        if (!ParseNumber(NextRun(text))) return 0;
        ++count;
    }
    return count;
}

// A line that would load as one rule and nothing else.
bool IsRuleLine(std::string_view line) { return RulesIn(line) == 1; }

constexpr const char* kDiffer = ": the two look alike but are different symbols, and one never matches the other";

}  // namespace

std::optional<Finding> FileCheck::StuckLookAlike(const StuckAt& stuck) const {
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const TRule& rule = machine_.Rules[k + 1];
        if (rule.FromState != stuck.state || !LookAlike(rule.Symbol, stuck.symbol)) continue;
        const TextPosition at = PositionAt(lineStarts_, FieldsOf(trace_.rules[k]).symbol);
        const std::string state = "state " + std::to_string(stuck.state);
        return Finding{at.line, at.column, Severity::Warning, "stuck-on-look-alike",
                       "the machine is stuck in " + state + " reading " + ScriptLetter(stuck.symbol) + ", and rule " +
                           std::to_string(k + 1) + " of " + state + " reads " + ScriptLetter(rule.Symbol) + kDiffer};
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
    std::string text =
        "line " + std::to_string(LineOf(first)) + " ends in LF alone, which is no line end in a program file";
    if (first >= trace_.tapeBegin && first < trace_.tapeEnd)
        text += ": the LF and the next line become part of the tape on line 2";
    else text += ": this line and the next read as one";
    if (count > 1) text += " (" + std::to_string(count) + " lone LFs in all)";
    Warn("lone-lf", first, text + "; end lines with CR LF");
}

void FileCheck::RuleCount() {
    const int32_t n = machine_.RuleCount;
    if (readRules_ < n) {
        Warn("rule-count-short", trace_.ruleCountAt,
             RuleCountLine() + " counts " + text::Counted(n, "rule") + " but the file ends after " +
                 std::to_string(readRules_) + "; " +
                 Range("rule", static_cast<uint64_t>(readRules_) + 1, static_cast<uint64_t>(n)) +
                 (readRules_ + 1 == n ? " becomes a state-0 rule" : " become state-0 rules") + ", listed as " +
                 kMissingRuleLine);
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
    const std::string counts = RuleCountLine() + " counts " + text::Counted(n, "rule") + " but ";
    // The common case, one rule a line, in lines; otherwise in rules.
    if (onRest == 0 && unreadRules == static_cast<int64_t>(unread.size()) && !twoOnALine_) {
        Warn("rules-not-read", trace_.ruleCountAt,
             counts + text::Counted(written, "rule line") + " follow; " + Range("line", unread.front(), unread.back()) +
                 (unread.size() == 1 ? " is" : " are") + " never read");
        return;
    }
    const uint64_t first =
        onRest > 0
            ? trace_.stop + static_cast<uint64_t>(std::find_if_not(rest.begin(), rest.end(), IsGap) - rest.begin())
            : lineStarts_[static_cast<std::size_t>(unread.front() - 1)];
    const TextPosition at = PositionAt(lineStarts_, first);
    Warn("rules-not-read", trace_.ruleCountAt,
         counts + std::to_string(written) + " follow; " +
             Range("rule", static_cast<uint64_t>(std::max(n, 0)) + 1, static_cast<uint64_t>(written)) + ", from line " +
             std::to_string(at.line) + " column " + std::to_string(at.column) + (unreadRules == 1 ? ", is" : ", are") +
             " never read");
}

void FileCheck::Rules() {
    const RuleAnalysis analysis = AnalyseRules(machine_.Rules, readRules_);
    const auto& rules = machine_.Rules;
    const auto at = [this](std::size_t p) { return trace_.rules[p - 1].begin; };
    for (std::size_t p = 1; p < analysis.canApply.size(); ++p) {
        if (analysis.canApply[p]) continue;
        const TRule& rule = rules[p];
        const std::string name = "rule " + std::to_string(p);
        if (rule.FromState == 0) {
            Warn("rule-for-state-0", at(p), name + " is for state 0, where the machine has stopped; it never applies");
            continue;
        }
        std::size_t first = 1;
        while (rules[first].FromState != rule.FromState || rules[first].Symbol != rule.Symbol) ++first;
        Warn("rule-never-applies", at(p),
             name + " can never apply: for state " + std::to_string(rule.FromState) + " reading '" +
                 text::ReadableBytes(std::string(1, rule.Symbol)) +
                 "' the step always ends at an earlier rule (the first is rule " + std::to_string(first) + ")");
    }
    for (const int32_t state : analysis.deadEnds) {
        std::size_t p = 1;
        while (rules[p].ToState != state) ++p;
        Warn("state-without-rules", at(p),
             "state " + std::to_string(state) + " has no rule of its own: a machine that enters it (rule " +
                 std::to_string(p) + ") is stuck");
    }
    if (!analysis.entersHalt)
        Warn("never-halts", trace_.ruleCountAt, "no rule that can apply enters state 0, so the program can never halt");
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
        Warn("no-state-1", at(1),
             "no rule is for state 1, where every run starts, so the machine is stuck at its first step; "
             "number the first state 1");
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
        const std::string name = "state " + std::to_string(state);
        Warn("state-never-reached", at(list.front()),
             (entered.contains(state) ? name + " is entered only from states that a run never reaches"
                                      : "no rule enters " + name) +
                 ", and every run starts in state 1: " +
                 (list.size() == 1 ? std::string("its rule never applies")
                                   : "its " + std::to_string(list.size()) + " rules never apply"));
    }
}

FileCheck::RuleFields FileCheck::FieldsOf(const LoadTrace::Rule& rule) const {
    const std::string_view text = Bytes(rule.begin, rule.end);
    const auto state = static_cast<std::size_t>(std::find_if(text.begin(), text.end(), IsGap) - text.begin());
    const uint64_t gap = rule.begin + std::min(state, Reader::kMaxNumberLength);
    return {gap, gap + 1, gap + 2, gap + 3};
}

bool FileCheck::IsLoneNumber(uint64_t line) const {
    if (line == 0 || line > lineStarts_.size()) return false;
    std::string_view text = Line(static_cast<std::size_t>(line - 1));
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
        Warn("count-line-holds-rule", trace_.ruleCountAt,
             "line " + std::to_string(countLine) +
                 " holds a rule where the rule count belongs: the comment line 3 seems to be "
                 "missing, so the number of states stands on line 3 and the count on line 4; "
                 "add a comment line after the tape");
        return true;
    }
    if (IsLoneNumber(stateLine) || !IsLoneNumber(stateLine + 1) || !IsLoneNumber(stateLine + 2) ||
        !isRuleLine(stateLine + 3))
        return false;
    Warn("comment-line-doubled", lineStarts_[static_cast<std::size_t>(stateLine - 1)],
         "line " + std::to_string(stateLine) + " is read for the number of states, but lines " +
             std::to_string(stateLine + 1) + " and " + std::to_string(stateLine + 2) +
             " hold the counts: the comment line 3 seems doubled, which moves the counts and the rules a line down; "
             "keep one comment line");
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
        const std::string name = "rule " + std::to_string(p);
        if (!rule.whole) {
            Warn("rule-without-new-state", rule.begin,
                 name + " has no new state, as the file ends there: it is " + ReadAs(p) +
                     ", so the machine stops after it; write the new state, 0 to stop");
            continue;
        }
        const std::string_view text = Bytes(rule.begin, rule.end);
        // A UTF-8 letter has its own warning, which explains the rest.
        if (text::FirstUtf8Letter(text)) continue;
        if (EndLine(k) > BeginLine(k)) {
            if (p < runOnBefore)
                Warn("rule-runs-on", rule.begin,
                     name + " runs on into line " + std::to_string(EndLine(k)) + ", " + ReadAs(p) + "; " + kRuleForm);
            continue;
        }
        if (k > 0 && SharesLine(k))
            Warn("two-rules-on-a-line", rule.begin,
                 name + " stands on line " + std::to_string(BeginLine(k)) + " after rule " + std::to_string(p - 1) +
                     ": it loads, " + ReadAs(p) +
                     ", but the rule count counts rules, not lines; give each rule a line of its own");
        const RuleFields fields = FieldsOf(rule);
        for (const auto& [offset, between] : {std::pair{fields.gap, "its state and its symbol"},
                                              std::pair{fields.separator, "its symbol and its action"}}) {
            const char c = At(offset);
            if (c == ' ' || c == '\t') continue;
            Warn("rule-separator", offset,
                 name + " has " + QuotedCharacter(c) + " between " + between + ", where a space belongs: it is " +
                     ReadAs(p) + "; " + kRuleForm);
        }
        const char action = At(fields.action);
        if (action == 'l' || action == 'r' || action == 'h')
            Warn("lowercase-action", fields.action,
                 name + "'s action " + QuotedCharacter(action) + " writes the letter " + action +
                     ": only capital L and R move the head, and capital H only changes the state; " + ReadAs(p));
        if (action == kCyrillicEn)
            Warn("cyrillic-action", fields.action,
                 name + "'s action is Cyrillic " + QuotedCharacter(action) + " (byte " +
                     text::EscapedByte(static_cast<unsigned char>(action)) +
                     "), which writes that letter instead of only changing the state as Latin 'H' "
                     "does; " +
                     ReadAs(p) + "; write the action in Latin");
    }
}

// A Latin letter and its Cyrillic double on the tape and in the rules never
// match each other, though the window shows them alike.
void FileCheck::LookAlikes() {
    std::array<std::optional<SymbolUse>, 256> first;
    const auto use = [&first](uint64_t offset, char c, const std::string& where,
                              std::optional<std::size_t> tapeIndex = std::nullopt) {
        auto& slot = first[static_cast<unsigned char>(c)];
        if (!slot) slot = SymbolUse{offset, static_cast<unsigned char>(c), where, tapeIndex};
    };
    const std::string_view tape = Tape();
    for (const std::string_view group : kLookAlikeGroups)
        for (const char c : group)
            if (const std::size_t at = tape.find(c); at != std::string_view::npos)
                use(TapeOffset(at), c, std::string(TapeName()) + " holds", at);
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const RuleFields fields = FieldsOf(trace_.rules[k]);
        const std::string name = "rule " + std::to_string(k + 1);
        // A rule the file ends in reads the end mark past its end.
        if (fields.symbol < bytes_.size()) use(fields.symbol, At(fields.symbol), name + " reads");
        if (fields.action < bytes_.size()) use(fields.action, At(fields.action), name + " writes");
    }
    const auto letter = [](const SymbolUse& found) { return ScriptLetter(static_cast<char>(found.byte)); };
    // The tape's digits and letters of each script: the odd one out is the mistake.
    const auto count = [&tape](char of) {
        return static_cast<std::size_t>(
            std::count_if(tape.begin(), tape.end(), [of](char c) { return KindOf(c) == KindOf(of); }));
    };
    const auto among = [](char c) {
        const SymbolKind kind = KindOf(c);
        return std::string(kind == SymbolKind::Digit   ? "digits"
                           : kind == SymbolKind::Latin ? "Latin letters"
                                                       : "Cyrillic letters");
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
                    const auto usualSymbol = static_cast<char>(usual.byte);
                    const uint64_t column =
                        givenTape_ ? *usual.tapeIndex + 1 : PositionAt(lineStarts_, usual.offset).column;
                    const std::string kind = ScriptLetter(usualSymbol);
                    Warn("look-alike-on-tape", odd.offset,
                         std::string(TapeName()) + " holds " + letter(odd) + " among " + among(usualSymbol) + ", and " +
                             letter(usual) + " at " + (givenTape_ ? "cell " : "column ") + std::to_string(column) +
                             kDiffer + "; write " + kind.substr(0, kind.find(' ') + 1) + QuotedCharacter(usualSymbol) +
                             " here");
                    continue;
                }
                Warn("look-alike", later.offset,
                     later.where + " " + letter(later) + ", " + earlier.where + " " + letter(earlier) + kDiffer);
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
    const auto named = [](char c) { return std::string(c == ' ' ? "a space" : "a tab"); };
    const auto read = [](char c) {
        return "the machine reads it as the symbol " + QuotedCharacter(c) +
               ", not as the blank '^', and no rule reads " + QuotedCharacter(c);
    };
    const auto trailing =
        static_cast<std::size_t>(std::find_if_not(tape.rbegin(), tape.rend(), isSpace) - tape.rbegin());
    if (trailing > 0 && trailing < tape.size() && unread(tape[tape.size() - trailing]))
        Warn("tape-ends-in-space", TapeOffset(tape.size() - trailing),
             "the tape on line 2 ends in " + named(tape[tape.size() - trailing]) + ": " +
                 read(tape[tape.size() - trailing]) +
                 ", so a machine that gets there is stuck; remove it, the machine adds blanks at the ends itself");
    if (!tape.empty() && isSpace(tape.front()) && unread(tape.front()))
        Warn("tape-begins-with-space", TapeOffset(0),
             "the tape on line 2 begins with " + named(tape.front()) +
                 ", where the head starts: " + read(tape.front()) +
                 ", so the machine is stuck at its first step; remove it, the head starts on the "
                 "first character of line 2");
}

void FileCheck::Utf8Letters() {
    const std::string_view bytes(bytes_);
    const auto warn = [this](std::string_view letter, uint64_t offset, const std::string& where, const char* cells) {
        Warn("utf8-letter", offset,
             where + " holds the UTF-8 letter \"" + std::string(letter) + "\", which reads as " +
                 std::to_string(letter.size()) + " " + cells + ": program files are single-byte code page 1251");
    };
    const std::string_view tape = Tape();
    if (const auto letter = text::FirstUtf8Letter(tape))
        warn(*letter, TapeOffset(static_cast<std::size_t>(letter->data() - tape.data())), TapeName(), "cells");
    for (std::size_t k = 0; k < static_cast<std::size_t>(readRules_); ++k) {
        const LoadTrace::Rule& rule = trace_.rules[k];
        if (const auto letter = text::FirstUtf8Letter(Bytes(rule.begin, rule.end)))
            warn(*letter, static_cast<uint64_t>(letter->data() - bytes.data()), "rule " + std::to_string(k + 1),
                 "characters");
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
    const std::string line = "line " + std::to_string(LineOf(trace_.stateCountAt));
    const char* const shown = "; the number is only shown, never checked";
    if (trace_.stateCount < 0)
        Warn("state-count-negative", trace_.stateCountAt,
             line + " gives " + std::to_string(trace_.stateCount) + " states, which is no number of states" + shown);
    else if (trace_.stateCount < static_cast<int64_t>(used.size()))
        Warn("state-count-short", trace_.stateCountAt,
             line + " gives " + text::Counted(trace_.stateCount, "state") + " but the rules use " +
                 std::to_string(used.size()) + " besides state 0" + shown);
}

}  // namespace turing::check
