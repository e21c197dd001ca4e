#include "check/FindingText.h"

#include <algorithm>
#include <stdexcept>

#include "check/LoadDiagnostic.h"
#include "check/LookAlikes.h"
#include "text/ByteText.h"

namespace turing::check {

std::string_view SeverityWord(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

namespace {

// A finding's arguments, taken in the order its producer gave them.
class Arguments {
public:
    explicit Arguments(const std::vector<FindingArgument>& values) : values_(values) {}
    int64_t Number() { return std::get<int64_t>(Next()); }
    std::string Decimal() { return std::to_string(Number()); }
    bool Flag() { return Number() != 0; }
    const std::string& Bytes() { return std::get<std::string>(Next()); }
    char Symbol() { return Bytes().at(0); }
    const TRule& Rule() { return std::get<TRule>(Next()); }
    bool More() const { return next_ < values_.size(); }

private:
    const FindingArgument& Next() { return values_.at(next_++); }
    const std::vector<FindingArgument>& values_;
    std::size_t next_ = 0;
};

// The form a rule line must have, for findings about one that has not.
constexpr const char* kRuleForm = "a rule is STATE SYMBOL ACTION NEWSTATE with one space between";

// "read as state 1, symbol 'a', action 'b', new state 2": how the loader
// took a rule that looks otherwise.
std::string RuleReadAs(const TRule& rule, bool withNewState = true) {
    std::string text = "read as state " + std::to_string(rule.FromState) + ", symbol " + QuotedCharacter(rule.Symbol) +
                       ", action " + QuotedCharacter(rule.Action);
    if (withNewState) text += ", new state " + std::to_string(rule.ToState);
    return text;
}

// The missing rule's list line, with the end mark drawn as its control picture.
constexpr const char* kMissingRuleLine = "\" q0 \u241A  ->  \u241A q0 \"";
constexpr const char* kDiffer = ": the two look alike but are different symbols, and one never matches the other";

std::string Range(const char* what, int64_t first, int64_t last) {
    if (first == last) return std::string(what) + " " + std::to_string(first);
    return std::string(what) + "s " + std::to_string(first) + "-" + std::to_string(last);
}

std::string Rule(Arguments& a) { return "rule " + a.Decimal(); }

std::string TapeName(SymbolPlace place) { return place == SymbolPlace::GivenTape ? "the given tape" : "the tape"; }

std::string PlaceWords(Arguments& a) {
    const auto place = static_cast<SymbolPlace>(a.Number());
    const std::string rule = Rule(a);
    switch (place) {
    case SymbolPlace::RuleReads: return rule + " reads";
    case SymbolPlace::RuleWrites: return rule + " writes";
    case SymbolPlace::Tape:
    case SymbolPlace::GivenTape: break;
    }
    return TapeName(place) + " holds";
}

std::string SpaceNamed(char c) { return c == ' ' ? "a space" : "a tab"; }

std::string ReadAsSymbol(char c) {
    return "the machine reads it as the symbol " + QuotedCharacter(c) + ", not as the blank '^', and no rule reads " +
           QuotedCharacter(c);
}

std::string Utf8Letter(const std::string& letter, const char* cells) {
    return "the UTF-8 letter \"" + letter + "\", which reads as " + std::to_string(letter.size()) + " " + cells +
           ": program files are single-byte code page 1251";
}

// What a load's number was and why that fails, then what explains it.
std::string NumberWords(Arguments& a) {
    const int64_t item = a.Number();
    const std::string found = text::QuotedBytes(a.Bytes(), '"');
    const std::string rule = Rule(a);
    std::string detail;
    switch (item) {
    case 0: detail = "the number of states reads " + found + ", a count must be a number"; break;
    case 1: detail = "the rule count reads " + found + ", a count must be a number"; break;
    case 2: detail = rule + " starts with " + found + ", a state must be a number"; break;
    default: detail = rule + " goes to " + found + ", a state must be a number"; break;
    }
    switch (static_cast<NumberFailure>(a.Number())) {
    case NumberFailure::Plain: return detail;
    case NumberFailure::OutOfRange: return detail + " within -2147483648 and 2147483647";
    case NumberFailure::Utf8Letter: return detail + "; the rule holds " + Utf8Letter(a.Bytes(), "characters");
    case NumberFailure::RunsOn: {
        const std::string ranOn = Rule(a);
        const std::string line = a.Decimal();
        const TRule& read = a.Rule();
        return ranOn + " runs on into line " + line + ", " + RuleReadAs(read, a.Flag()) + "; " + detail + "; " +
               kRuleForm;
    }
    case NumberFailure::Separated:
        return detail + ": the whole run is read as the state, since only a space or tab ends a field; write " +
               text::QuotedBytes(a.Bytes(), '"');
    case NumberFailure::TextAfterRule: return detail + "; text after a rule is read as the next rule";
    case NumberFailure::ToState: return detail + "; " + kRuleForm;
    case NumberFailure::LooksLikeDigits: {
        const std::string meant = text::QuotedBytes(a.Bytes(), '"');
        const std::string letter = ScriptLetter(a.Symbol());
        return detail + "; " + found + " holds " + letter + ", which looks like " + ScriptLetter(a.Symbol()) +
               ": write " + meant;
    }
    case NumberFailure::ToStateRead: {
        std::string reading = ": it is " + RuleReadAs(a.Rule(), false);
        const int64_t gapAfter = a.Number();
        const char gap = a.Symbol();
        // A doubled space is the common case; other gaps are named.
        const std::string second = gap == ' ' ? std::string("a second space") : QuotedCharacter(gap);
        if (gapAfter == 1) reading += ", since " + second + " after the state is taken for the symbol";
        if (gapAfter == 2) reading += ", since " + second + " after the symbol is taken for the action";
        return detail + reading + "; " + kRuleForm;
    }
    }
    throw std::logic_error("unknown number failure");
}

// A load's failure: the loader's message, then what was expected and found.
std::string LoadWords(Arguments& a, std::string (*detail)(Arguments&)) {
    std::string words = a.Bytes();
    if (detail) words += ": " + detail(a);
    return words;
}

struct Renderer {
    std::string_view code;
    std::string (*words)(Arguments&);
};

const Renderer kRenderers[] = {
    // A load's failure.
    // A number read where no number is expected has no more to say.
    {"not-a-number",
     [](Arguments& a) {
         std::string words = LoadWords(a, nullptr);
         return a.More() ? words + ": " + NumberWords(a) : words;
     }},
    {"rule-count-out-of-range",
     [](Arguments& a) {
         return LoadWords(a, [](Arguments& b) {
             return "the rule count " + text::QuotedBytes(b.Bytes(), '"') + " lies outside -1 to 32767";
         });
     }},
    {"lf-line-ends",
     [](Arguments& a) {
         return LoadWords(a, [](Arguments&) {
             return std::string(
                 "the file reads as one line and ends before the rule count of line 5; save it with "
                 "CR LF line ends or convert it with unix2dos");
         });
     }},
    {"ends-before-rule-count",
     [](Arguments& a) {
         return LoadWords(
             a, [](Arguments&) { return std::string("the file ends here, and line 5 must hold the rule count"); });
     }},
    {"out-of-memory", [](Arguments& a) { return LoadWords(a, nullptr); }},
    {"not-gradable", [](Arguments& a) { return LoadWords(a, nullptr); }},
    {"io-error", [](Arguments& a) { return LoadWords(a, nullptr); }},
    // A program that loads but very likely not as its author meant.
    {"stuck-on-look-alike",
     [](Arguments& a) {
         const std::string state = "state " + a.Decimal();
         const std::string reading = ScriptLetter(a.Symbol());
         const std::string rule = Rule(a);
         return "the machine is stuck in " + state + " reading " + reading + ", and " + rule + " of " + state +
                " reads " + ScriptLetter(a.Symbol()) + kDiffer;
     }},
    {"lone-lf",
     [](Arguments& a) {
         std::string text = "line " + a.Decimal() + " ends in LF alone, which is no line end in a program file";
         text += a.Flag() ? ": the LF and the next line become part of the tape on line 2"
                          : ": this line and the next read as one";
         const int64_t count = a.Number();
         if (count > 1) text += " (" + std::to_string(count) + " lone LFs in all)";
         return text + "; end lines with CR LF";
     }},
    {"rule-count-short",
     [](Arguments& a) {
         const std::string line = a.Decimal();
         const int64_t n = a.Number();
         const int64_t read = a.Number();
         return "line " + line + " counts " + text::Counted(n, "rule") + " but the file ends after " +
                std::to_string(read) + "; " + Range("rule", read + 1, n) +
                (read + 1 == n ? " becomes a state-0 rule" : " become state-0 rules") + ", listed as " +
                kMissingRuleLine;
     }},
    {"rules-not-read",
     [](Arguments& a) {
         const bool inLines = a.Flag();
         const std::string line = a.Decimal();
         const int64_t n = a.Number();
         const int64_t written = a.Number();
         const std::string counts = "line " + line + " counts " + text::Counted(n, "rule") + " but ";
         const int64_t first = a.Number();
         const int64_t second = a.Number();
         // The common case, one rule a line, in lines; otherwise in rules.
         if (inLines)
             return counts + text::Counted(written, "rule line") + " follow; " + Range("line", first, second) +
                    (first == second ? " is" : " are") + " never read";
         const int64_t counted = std::max<int64_t>(n, 0);
         return counts + std::to_string(written) + " follow; " + Range("rule", counted + 1, written) + ", from line " +
                std::to_string(first) + " column " + std::to_string(second) +
                (written - counted == 1 ? ", is" : ", are") + " never read";
     }},
    {"rule-for-state-0",
     [](Arguments& a) { return Rule(a) + " is for state 0, where the machine has stopped; it never applies"; }},
    {"rule-never-applies",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         const std::string state = a.Decimal();
         const std::string symbol = text::ReadableBytes(a.Bytes());
         return rule + " can never apply: for state " + state + " reading '" + symbol +
                "' the step always ends at an earlier rule (the first is rule " + a.Decimal() + ")";
     }},
    {"state-without-rules",
     [](Arguments& a) {
         const std::string state = a.Decimal();
         return "state " + state + " has no rule of its own: a machine that enters it (rule " + a.Decimal() +
                ") is stuck";
     }},
    {"never-halts",
     [](Arguments&) { return std::string("no rule that can apply enters state 0, so the program can never halt"); }},
    {"no-state-1",
     [](Arguments&) {
         return std::string(
             "no rule is for state 1, where every run starts, so the machine is stuck at its first "
             "step; number the first state 1");
     }},
    {"state-never-reached",
     [](Arguments& a) {
         const std::string name = "state " + a.Decimal();
         const bool entered = a.Flag();
         const int64_t rules = a.Number();
         return (entered ? name + " is entered only from states that a run never reaches" : "no rule enters " + name) +
                ", and every run starts in state 1: " +
                (rules == 1 ? std::string("its rule never applies")
                            : "its " + std::to_string(rules) + " rules never apply");
     }},
    {"count-line-holds-rule",
     [](Arguments& a) {
         return "line " + a.Decimal() +
                " holds a rule where the rule count belongs: the comment line 3 seems to be "
                "missing, so the number of states stands on line 3 and the count on line 4; "
                "add a comment line after the tape";
     }},
    {"comment-line-doubled",
     [](Arguments& a) {
         const int64_t line = a.Number();
         return "line " + std::to_string(line) + " is read for the number of states, but lines " +
                std::to_string(line + 1) + " and " + std::to_string(line + 2) +
                " hold the counts: the comment line 3 seems doubled, which moves the counts and the rules a line "
                "down; keep one comment line";
     }},
    {"rule-without-new-state",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         return rule + " has no new state, as the file ends there: it is " + RuleReadAs(a.Rule()) +
                ", so the machine stops after it; write the new state, 0 to stop";
     }},
    {"rule-runs-on",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         const std::string line = a.Decimal();
         return rule + " runs on into line " + line + ", " + RuleReadAs(a.Rule()) + "; " + kRuleForm;
     }},
    {"two-rules-on-a-line",
     [](Arguments& a) {
         const int64_t p = a.Number();
         const std::string line = a.Decimal();
         return "rule " + std::to_string(p) + " stands on line " + line + " after rule " + std::to_string(p - 1) +
                ": it loads, " + RuleReadAs(a.Rule()) +
                ", but the rule count counts rules, not lines; give each rule a line of its own";
     }},
    {"rule-separator",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         const std::string found = QuotedCharacter(a.Symbol());
         const char* between = a.Flag() ? "its symbol and its action" : "its state and its symbol";
         return rule + " has " + found + " between " + between + ", where a space belongs: it is " +
                RuleReadAs(a.Rule()) + "; " + kRuleForm;
     }},
    {"lowercase-action",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         const char action = a.Symbol();
         return rule + "'s action " + QuotedCharacter(action) + " writes the letter " + action +
                ": only capital L and R move the head, and capital H only changes the state; " + RuleReadAs(a.Rule());
     }},
    {"cyrillic-action",
     [](Arguments& a) {
         const std::string rule = Rule(a);
         const char action = a.Symbol();
         return rule + "'s action is Cyrillic " + QuotedCharacter(action) + " (byte " +
                text::EscapedByte(static_cast<unsigned char>(action)) +
                "), which writes that letter instead of only changing the state as Latin 'H' does; " +
                RuleReadAs(a.Rule()) + "; write the action in Latin";
     }},
    {"look-alike-on-tape",
     [](Arguments& a) {
         const bool given = a.Flag();
         const char odd = a.Symbol();
         const char usual = a.Symbol();
         const SymbolKind kind = KindOf(usual);
         const char* among = kind == SymbolKind::Digit   ? "digits"
                             : kind == SymbolKind::Latin ? "Latin letters"
                                                         : "Cyrillic letters";
         const std::string usualWords = ScriptLetter(usual);
         return TapeName(given ? SymbolPlace::GivenTape : SymbolPlace::Tape) + " holds " + ScriptLetter(odd) +
                " among " + among + ", and " + usualWords + " at " + (given ? "cell " : "column ") + a.Decimal() +
                kDiffer + "; write " + usualWords.substr(0, usualWords.find(' ') + 1) + QuotedCharacter(usual) +
                " here";
     }},
    {"look-alike",
     [](Arguments& a) {
         const std::string later = PlaceWords(a);
         const std::string laterLetter = ScriptLetter(a.Symbol());
         const std::string earlier = PlaceWords(a);
         return later + " " + laterLetter + ", " + earlier + " " + ScriptLetter(a.Symbol()) + kDiffer;
     }},
    {"tape-ends-in-space",
     [](Arguments& a) {
         const char c = a.Symbol();
         return "the tape on line 2 ends in " + SpaceNamed(c) + ": " + ReadAsSymbol(c) +
                ", so a machine that gets there is stuck; remove it, the machine adds blanks at the ends itself";
     }},
    {"tape-begins-with-space",
     [](Arguments& a) {
         const char c = a.Symbol();
         return "the tape on line 2 begins with " + SpaceNamed(c) + ", where the head starts: " + ReadAsSymbol(c) +
                ", so the machine is stuck at its first step; remove it, the head starts on the first character of "
                "line 2";
     }},
    {"utf8-letter",
     [](Arguments& a) {
         const auto place = static_cast<SymbolPlace>(a.Number());
         const std::string rule = Rule(a);
         const bool inRule = place == SymbolPlace::RuleReads || place == SymbolPlace::RuleWrites;
         return (inRule ? rule : TapeName(place)) + " holds " + Utf8Letter(a.Bytes(), inRule ? "characters" : "cells");
     }},
    {"state-count-negative",
     [](Arguments& a) {
         const std::string line = a.Decimal();
         return "line " + line + " gives " + a.Decimal() +
                " states, which is no number of states; the number is only shown, never checked";
     }},
    {"state-count-short",
     [](Arguments& a) {
         const std::string line = a.Decimal();
         const int64_t count = a.Number();
         return "line " + line + " gives " + text::Counted(count, "state") + " but the rules use " + a.Decimal() +
                " besides state 0; the number is only shown, never checked";
     }},
    // A character the page's editor holds that the file cannot.
    {"no-code-page-letter",
     [](Arguments& a) { return "'" + a.Bytes() + "' has no code page 1251 letter; the machine would read '?'"; }},
};

const Renderer* RendererOf(std::string_view code) {
    for (const Renderer& renderer : kRenderers)
        if (renderer.code == code) return &renderer;
    return nullptr;
}

std::string Place(const Finding& finding) {
    return std::to_string(finding.line) + ':' + std::to_string(finding.column);
}

}  // namespace

std::string FindingWords(const Finding& finding) {
    const Renderer* renderer = RendererOf(finding.code);
    if (!renderer) throw std::logic_error("a finding of no known code");
    Arguments arguments(finding.arguments);
    return renderer->words(arguments);
}

std::string FindingLine(std::string_view file, const Finding& finding) {
    std::string out(file);
    if (finding.line > 0) out += ':' + Place(finding);
    out += ": ";
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + FindingWords(finding);
}

std::size_t KeepFirstFindings(std::vector<Finding>& findings) {
    if (findings.size() <= kFindingsShown) return 0;
    const std::size_t more = findings.size() - kFindingsShown;
    findings.resize(kFindingsShown);
    return more;
}

std::string MoreFindingsText(std::size_t more) {
    // Grouped by thousands, as people read a large count. Appended, not
    // inserted or added to a literal: GCC 12 at -O3 warns falsely
    // (-Wrestrict) about both.
    const std::string digits = std::to_string(more);
    std::string text = "... and ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += " more; turing-run --check lists them all";
    return text;
}

std::string PlacedFinding(const Finding& finding) {
    std::string out = finding.line > 0 ? Place(finding) + ": " : std::string();
    out += SeverityWord(finding.severity);
    out += ": ";
    return out + FindingWords(finding);
}

}  // namespace turing::check
