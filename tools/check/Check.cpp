/*
 * Loads each program file and reports load errors as well as oddities that loading lets pass.
 * CheckPrograms lists the files and combines their outcomes into a status; CheckFile loads one
 * file together with a trace of where its parts lie; FileCheck then compares bytes, rule table and
 * trace in five passes. The passes note warnings by byte offset, and Write sorts these before
 * turning them into lines and columns. Warnings alone leave the status at 0, an error in a file or
 * folder entry makes it 1, and an empty folder ends the command with 2.
 */
#include "Check.h"

#include <algorithm>
#include <new>
#include <set>

#include "EditorLines.h"
#include "FileContents.h"
#include "LoadDiagnostic.h"
#include "Loader.h"
#include "NumberParser.h"
#include "ProgramFiles.h"
#include "Reader.h"
#include "RuleAnalysis.h"
#include "ShownName.h"
#include "ByteText.h"
#include "Utf8Letters.h"

namespace turing::runner {

namespace {

// The missing rule's list line, with the end mark drawn as its control picture.
constexpr const char* kMissingRuleLine = "\" q0 \u241A  ->  \u241A q0 \"";

std::string Count(int64_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

std::string Range(const char* what, uint64_t first, uint64_t last) {
    if (first == last) return std::string(what) + " " + std::to_string(first);
    return std::string(what) + "s " + std::to_string(first) + "-" + std::to_string(last);
}

// Skips leading gaps, returns the characters up to the next gap and shortens the caller's view to
// what follows: "  12 a" yields "12" and leaves " a". When only gaps remain, the run is empty and
// so is the view.
std::string_view NextRun(std::string_view& text) {
    const auto begin = std::find_if(text.begin(), text.end(), [](char c) { return !IsGap(c); });
    const auto end = std::find_if(begin, text.end(), IsGap);
    const std::string_view run(begin, end);
    text = std::string_view(end, text.end());
    return run;
}

// A line that would load as one rule: a state, one gap, symbol, separator,
// action, a new state, and nothing else.
bool IsRuleLine(std::string_view line) {
    const std::string_view from = NextRun(line);
    if (from.empty() || !ParseNumber(from) || line.size() < 4 || !IsGap(line[0])) return false;
    // Gap, symbol, separator and action are taken by position, since the symbol may itself be a
    // gap, which NextRun would skip. In "12 a-b 3" the first run is "12", four characters go, and
    // " 3" is left for the new state.
    line.remove_prefix(4);
    if (!ParseNumber(NextRun(line))) return false;
    return NextRun(line).empty();
}

// The warnings for one file that loaded, in file order.
class FileCheck {
public:
    // Nothing after the end mark is ever read.
    FileCheck(std::string_view bytes, const Machine& machine, const LoadTrace& trace)
        : bytes_(bytes.substr(0, bytes.find(kEndMark))), machine_(machine), trace_(trace) {
        EditorLines lines;
        lines.feed(bytes_, &lineStarts_);
        for (const LoadTrace::Rule& rule : trace_.rules)
            if (rule.whole) ++wholeRules_;
    }

    void Write(const std::string& file, std::ostream& out) {
        LineFeeds();
        RuleCount();
        Rules();
        Utf8Letters();
        StateCount();
        // Warnings at the same offset keep the order of the passes. This matters for the rule
        // count, where both RuleCount and Rules can place one.
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const Warning& a, const Warning& b) { return a.offset < b.offset; });
        for (const Warning& warning : warnings_) {
            const TextPosition at = PositionAt(lineStarts_, warning.offset);
            out << FindingLine(file, at.line, at.column, Severity::Warning, warning.text) << '\n';
        }
    }

private:
    struct Warning {
        uint64_t offset;
        std::string text;
    };

    void Warn(uint64_t offset, std::string text) { warnings_.push_back({offset, std::move(text)}); }
    uint64_t LineOf(uint64_t offset) const { return PositionAt(lineStarts_, offset).line; }
    std::string RuleCountLine() const { return "line " + std::to_string(LineOf(trace_.ruleCountAt)); }
    // k counts from 0, so line k + 1 is returned, with its line end still attached; the last line
    // runs to the end of the bytes.
    std::string_view Line(std::size_t k) const {
        const uint64_t begin = lineStarts_[k];
        const uint64_t end = k + 1 < lineStarts_.size() ? lineStarts_[k + 1] : bytes_.size();
        return bytes_.substr(begin, end - begin);
    }

    void LineFeeds();
    void RuleCount();
    void Rules();
    void Utf8Letters();
    void StateCount();

    // This view and the two references below own nothing: the file's contents, the machine and the
    // trace must outlive the check.
    std::string_view bytes_;
    const Machine& machine_;
    const LoadTrace& trace_;
    std::vector<uint64_t> lineStarts_{0};
    // The passes treat rules 1 to this number as the ones read in full from the file, and leave
    // later table entries out of the analysis and the state count.
    int32_t wholeRules_ = 0;
    std::vector<Warning> warnings_;
};

// A lone LF is no line end for the loader, though every editor shows one.
void FileCheck::LineFeeds() {
    // The search ends where the loader stopped reading, as a lone LF beyond that changes nothing
    // that was loaded.
    const std::string_view read = bytes_.substr(0, trace_.stop);
    std::size_t count = 0;
    uint64_t first = 0;
    for (std::size_t at = read.find(kLineFeed); at != std::string_view::npos; at = read.find(kLineFeed, at + 1)) {
        if (at > 0 && read[at - 1] == kCarriageReturn) continue;
        // Only the first lone LF gets a warning, with the total added to its text, so a file
        // written with LF throughout does not give one warning per line.
        if (count++ == 0) first = at;
    }
    if (count == 0) return;
    std::string text =
        "line " + std::to_string(LineOf(first)) + " ends in LF alone, which is no line end in a program file";
    if (first >= trace_.tapeBegin && first < trace_.tapeEnd)
        text += ": the LF and the next line become part of the tape on line 2";
    else
        text += ": this line and the next read as one";
    if (count > 1) text += " (" + std::to_string(count) + " lone LFs in all)";
    Warn(first, text + "; end lines with CR LF");
}

void FileCheck::RuleCount() {
    const int32_t n = machine_.RuleCount;
    // With a count of 5 and 3 whole rules the text says that rules 4-5 become state-0 rules; with
    // a count of 4 it speaks of rule 4 alone. The file is used up in this case, so there is no
    // point in looking for unread rules.
    if (wholeRules_ < n) {
        Warn(trace_.ruleCountAt, RuleCountLine() + " counts " + Count(n, "rule") + " but the file ends after " +
                                     std::to_string(wholeRules_) + "; " +
                                     Range("rule", static_cast<uint64_t>(wholeRules_) + 1, static_cast<uint64_t>(n)) +
                                     (wholeRules_ + 1 == n ? " becomes a state-0 rule" : " become state-0 rules") +
                                     ", listed as " + kMissingRuleLine);
        return;
    }
    // Rule lines right after the last rule read (blank lines between them
    // allowed) are rules the count leaves out.
    const auto after = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), trace_.stop);
    std::vector<uint64_t> unread;
    // The search begins at the first line starting at or after the stop, so the rest of a line the
    // loader was still on is not taken for a rule.
    for (auto k = static_cast<std::size_t>(after - lineStarts_.begin()); k < lineStarts_.size(); ++k) {
        const std::string_view line = Line(k);
        if (std::all_of(line.begin(), line.end(), IsGap)) continue;
        // The first line that is neither blank nor a rule ends the search, so rule-like lines
        // further down, below a remark for instance, are not counted.
        if (!IsRuleLine(line)) break;
        unread.push_back(k + 1);
    }
    if (unread.empty()) return;
    // A negative count stands for no rules read, so it must not lower the sum: a count of -1 with
    // 2 unread lines gives 2, and a count of 2 with 2 unread lines gives 4.
    const auto written = std::max(n, 0) + static_cast<int64_t>(unread.size());
    Warn(trace_.ruleCountAt, RuleCountLine() + " counts " + Count(n, "rule") + " but " + Count(written, "rule line") +
                                 " follow; " + Range("line", unread.front(), unread.back()) +
                                 (unread.size() == 1 ? " is" : " are") + " never read");
}

void FileCheck::Rules() {
    const RuleAnalysis analysis = AnalyseRules(machine_.Rules, wholeRules_);
    const auto& rules = machine_.Rules;
    // Rule positions start at 1 but the trace's entries at 0, hence the shift.
    const auto at = [this](std::size_t p) { return trace_.rules[p - 1].begin; };
    for (std::size_t p = 1; p < analysis.canApply.size(); ++p) {
        if (analysis.canApply[p]) continue;
        const TRule& rule = rules[p];
        const std::string name = "rule " + std::to_string(p);
        if (rule.FromState == 0) {
            Warn(at(p), name + " is for state 0, where the machine has stopped; it never applies");
            continue;
        }
        // The loop needs no bound, as rule p matches its own state and symbol and would stop it at
        // the latest.
        std::size_t first = 1;
        while (rules[first].FromState != rule.FromState || rules[first].Symbol != rule.Symbol) ++first;
        Warn(at(p), name + " can never apply: for state " + std::to_string(rule.FromState) + " reading '" +
                        ReadableBytes(std::string(1, rule.Symbol)) +
                        "' the step always ends at an earlier rule (the first is rule " + std::to_string(first) + ")");
    }
    for (const int32_t state : analysis.deadEnds) {
        // This search has no bound either; it relies on each dead end being the ToState of some
        // rule in the table.
        std::size_t p = 1;
        while (rules[p].ToState != state) ++p;
        Warn(at(p), "state " + std::to_string(state) + " has no rule of its own: a machine that enters it (rule " +
                        std::to_string(p) + ") is stuck");
    }
    // No single rule is the cause here, so the warning is placed at the rule count.
    if (!analysis.entersHalt)
        Warn(trace_.ruleCountAt, "no rule that can apply enters state 0, so the program can never halt");
}

void FileCheck::Utf8Letters() {
    const std::string_view bytes = bytes_;
    // The offsets passed in come from subtracting pointers, which requires FirstUtf8Letter to
    // return a view into the bytes it was given. The tape and each whole rule get at most one
    // warning, for their first such letter; one of two bytes is said to read as 2 cells or
    // characters.
    const auto warn = [this](std::string_view letter, uint64_t offset, const std::string& where, const char* cells) {
        Warn(offset, where + " holds the UTF-8 letter \"" + std::string(letter) + "\", which reads as " +
                         std::to_string(letter.size()) + " " + cells +
                         ": program files are single-byte code page 1251");
    };
    const std::string_view tape = bytes.substr(trace_.tapeBegin, trace_.tapeEnd - trace_.tapeBegin);
    if (const auto letter = FirstUtf8Letter(tape))
        warn(*letter, static_cast<uint64_t>(letter->data() - bytes.data()), "the tape", "cells");
    for (std::size_t k = 0; k < trace_.rules.size(); ++k) {
        const LoadTrace::Rule& rule = trace_.rules[k];
        if (!rule.whole) continue;
        if (const auto letter = FirstUtf8Letter(bytes.substr(rule.begin, rule.end - rule.begin)))
            warn(*letter, static_cast<uint64_t>(letter->data() - bytes.data()), "rule " + std::to_string(k + 1),
                 "characters");
    }
}

// Line 4 is only shown, so a wrong number there goes unnoticed.
void FileCheck::StateCount() {
    // A set counts each state once, whether a rule starts from it or leads to it. Rules from 1 to
    // 2 and from 2 to 0 use two states, so a file that gives 3 is warned about.
    std::set<int32_t> used;
    for (int32_t p = 1; p <= wholeRules_; ++p) {
        const TRule& rule = machine_.Rules[static_cast<std::size_t>(p)];
        for (const int32_t state : {rule.FromState, rule.ToState})
            if (state != 0) used.insert(state);
    }
    if (trace_.stateCount == static_cast<int64_t>(used.size())) return;
    Warn(trace_.stateCountAt, "line " + std::to_string(LineOf(trace_.stateCountAt)) + " gives " +
                                  Count(trace_.stateCount, "state") + " but the rules use " +
                                  std::to_string(used.size()) +
                                  " besides state 0; the number is only shown, never checked");
}

// The check of one file; 1 when it fails to load.
int CheckFile(const std::string& file, std::ostream& out) {
    Machine machine;
    LoadTrace trace;
    FileContents contents;
    try {
        // Read once: the findings speak of exactly the bytes that loaded.
        contents = ReadProgramFile(file);
        // The trace is filled during the load itself, so its offsets refer to these same contents,
        // which stay alive until the warnings are written.
        LoadProgramTextTraced(machine, ProgramText(contents.view()), trace);
    } catch (const LoadError& error) {
        out << LocatedLoadError(ShownName(file), error) << '\n';
        return 1;
    }
    FileCheck(contents.view(), machine, trace).Write(ShownName(file), out);
    return 0;
}

}  // namespace

int CheckPrograms(const std::vector<std::string>& args, std::ostream& out, std::ostream& errors) {
    std::vector<ProgramEntry> programs;
    try {
        programs = ListPrograms(args);
    } catch (const EmptyFolder& error) {
        // An empty folder ends the command before any file is checked, even if other arguments
        // name good ones.
        errors << "turing-run: " << error.what() << '\n';
        return 2;
    }
    int status = 0;
    for (const auto& [file, unlisted] : programs) {
        if (!unlisted.empty()) {
            out << FindingLine(ShownName(file), 0, 0, Severity::Error, UnlistedFolderError(unlisted)) << '\n';
            status = 1;
            continue;
        }
        // A file too large for the memory there is ends its own check only.
        try {
            // Or-ing keeps an earlier 1, so a later file that loads cannot hide a failure.
            status |= CheckFile(file, out);
        } catch (const std::bad_alloc&) {
            // The failed check's machine and contents have been released by the time this runs,
            // which leaves memory for the message and the next file.
            out << FindingLine(ShownName(file), 0, 0, Severity::Error, "out of memory while checking the file") << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace turing::runner
