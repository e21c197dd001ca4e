#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Check.h"
#include "check/FindingText.h"
#include "check/LoadDiagnostic.h"
#include "core/MemorySize.h"
#include "core/RuleAnalysis.h"
#include "programfile/Characters.h"
#include "programfile/EditorLines.h"
#include "programfile/Loader.h"

namespace turing::check {

// The warnings --check gives for one file, from its load and the load's
// trace, in file order: for a file that loaded, or beside its load error.
class FileCheck {
public:
    // Nothing after the end mark is ever read.
    // With `givenTape`, the machine ran on that tape in place of line 2.
    FileCheck(std::string_view bytes, const Machine& machine, const LoadTrace& trace,
              std::optional<std::string_view> givenTape = std::nullopt)
        : bytes_(bytes.substr(0, bytes.find(kEndMark))), machine_(machine), trace_(trace), givenTape_(givenTape) {
        EditorLines lines;
        lines.feed(bytes_, &lineStarts_);
        // A rule whose state was read from the file; those the file ends
        // before are state-0 rules.
        for (const LoadTrace::Rule& rule : trace_.rules)
            if (IsRead(rule)) ++readRules_;
        RuleLines();
        for (std::size_t k = 1; k < static_cast<std::size_t>(readRules_); ++k) twoOnALine_ |= SharesLine(k);
    }

    std::vector<Finding> Findings() {
        LineFeeds(trace_.stop);
        // A shifted file's counts and rules are read from the wrong lines:
        // what they would say follows from the shift.
        if (!ShiftedLines(LineOf(trace_.stateCountAt))) {
            RuleCount();
            Rules();
            RuleTexts(readRules_ + 1);
            StateCount();
        }
        Utf8Letters();
        LookAlikes();
        TapeEnds();
        return Sorted();
    }

    // For a file that failed to load while reading its counts or rules: what
    // the part read before the failure shows. The rule table is incomplete,
    // so nothing is said about the rules as a whole.
    std::vector<Finding> BesideError(const LoadLocation& where) {
        LineFeeds(where.offset);
        const bool stateFailed = where.item == LoadItem::StateCount;
        if (!ShiftedLines(stateFailed ? where.line : LineOf(trace_.stateCountAt)))
            // The error tells of the rules that ran on into its place.
            RuleTexts(where.overrun ? where.overrun->rule : readRules_ + 1);
        Utf8Letters();
        LookAlikes();
        return Sorted();
    }

    // For a machine stuck reading a letter: its state's rule for the letter's look-alike.
    std::optional<Finding> StuckLookAlike(const StuckAt& stuck) const;

private:
    std::vector<Finding> Sorted() {
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const Warning& a, const Warning& b) { return a.offset < b.offset; });
        std::vector<Finding> findings;
        for (const Warning& warning : warnings_) {
            const TextPosition at = PositionAt(lineStarts_, warning.offset);
            findings.push_back({at.line, at.column, Severity::Warning, warning.code, warning.arguments});
        }
        return findings;
    }

    struct Warning {
        std::string_view code;
        uint64_t offset;
        std::vector<FindingArgument> arguments;
    };
    // Offsets of a rule's characters between its state and its new state.
    struct RuleFields {
        uint64_t gap, symbol, separator, action;
    };
    // A tape cell or a rule's symbol or written action, for look-alikes.
    struct SymbolUse {
        uint64_t offset;
        unsigned char byte;
        SymbolPlace place;
        int64_t rule;
        std::optional<std::size_t> tapeIndex;
    };

    void Warn(std::string_view code, uint64_t offset, std::vector<FindingArgument> arguments = {}) {
        warnings_.push_back({code, offset, std::move(arguments)});
    }
    uint64_t LineOf(uint64_t offset) const { return PositionAt(lineStarts_, offset).line; }
    // The lines of the first and the last character of rule k (0-based) read.
    uint64_t BeginLine(std::size_t k) const { return ruleLines_[k].first; }
    uint64_t EndLine(std::size_t k) const { return ruleLines_[k].second; }
    void RuleLines();
    FindingArgument RuleCountLine() const { return Number(LineOf(trace_.ruleCountAt)); }
    // The bytes from `begin` to `end`, offsets into the file's bytes.
    std::string_view Bytes(uint64_t begin, uint64_t end) const {
        return std::string_view(bytes_).substr(MemorySize(begin), MemorySize(end - begin));
    }
    std::string_view Line(std::size_t k) const {
        const uint64_t begin = lineStarts_[k];
        const uint64_t end = k + 1 < lineStarts_.size() ? lineStarts_[k + 1] : bytes_.size();
        return Bytes(begin, end);
    }

    RuleFields FieldsOf(const LoadTrace::Rule& rule) const;
    const TRule& ReadAs(int32_t k) const { return machine_.Rules[static_cast<std::size_t>(k)]; }
    char At(uint64_t offset) const { return bytes_[static_cast<std::size_t>(offset)]; }

    void LineFeeds(uint64_t bound);
    bool IsLoneNumber(uint64_t line) const;
    bool ShiftedLines(uint64_t stateLine);
    void RuleCount();
    void Rules();
    void UnenteredStates(const RuleAnalysis& analysis);
    void RuleTexts(int32_t runOnBefore);
    bool SharesLine(std::size_t k) const;
    bool IsRead(const LoadTrace::Rule& rule) const { return rule.begin < bytes_.size(); }
    void Utf8Letters();
    void LookAlikes();
    void TapeEnds();
    std::string_view Tape() const { return givenTape_.value_or(Bytes(trace_.tapeBegin, trace_.tapeEnd)); }
    // A place on the tape: its cell for line 2, the line's start for a given tape.
    uint64_t TapeOffset(std::size_t index) const { return trace_.tapeBegin + (givenTape_ ? 0 : index); }
    SymbolPlace TapePlace() const { return givenTape_ ? SymbolPlace::GivenTape : SymbolPlace::Tape; }
    void StateCount();

    std::string_view bytes_;
    const Machine& machine_;
    const LoadTrace& trace_;
    std::vector<uint64_t> lineStarts_{0};
    int32_t readRules_ = 0;
    std::vector<std::pair<uint64_t, uint64_t>> ruleLines_;
    bool twoOnALine_ = false;
    std::vector<Warning> warnings_;
    std::optional<std::string_view> givenTape_;
};

}  // namespace turing::check
