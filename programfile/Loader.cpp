#include "programfile/Loader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "programfile/Characters.h"
#include "programfile/EditorLines.h"
#include "programfile/FileSource.h"
#include "programfile/IoErrors.h"
#include "programfile/MemorySource.h"
#include "programfile/Reader.h"

namespace turing {

namespace {

// The rule loop counts with a signed 16-bit counter: larger counts could never
// be reached, so they fail like counts below -1 instead of allocating a table
// from an untrusted number.
constexpr int32_t kMaxRuleCount = 32767;
constexpr std::string_view kTrailingBlanks = "^^^^^^^^^^^^^^^^^^^^^^^^^";
static_assert(kTrailingBlanks.size() == 25);
// Room behind a long new tape for the trailing blanks and the first drawings'
// growth, so a tape of hundreds of megabytes is never copied to grow.
constexpr std::size_t kTapeBackRoom = 4096;
// The most of a failing rule a location quotes: its end, where the failure is.
constexpr uint64_t kMaxRuleText = 256;

// The end of every load: a blank in front of line 2 and the head on it, blanks
// behind, and two drawings.
void SettleTape(Machine& machine) {
    machine.Tape.pushFront(kBlank);
    machine.HeadPos = WrapAdd(machine.HeadPos, -1);
    machine.Tape.append(kTrailingBlanks);
    machine.DrawTape(machine.HeadPos, 0);
    machine.DrawTape(machine.HeadPos, 0);
}

// An old tape far larger than the new one needs is let go, not refilled.
void MakeRoomForTape(Machine& machine, uint64_t size) {
    if (machine.Tape.size() / 2 > size + kTapeBackRoom) machine.Tape = TapeBuffer();
    // Empty, with room in front for the blank the load prepends.
    machine.Tape.assign({});
}

// One load of one source. Locations are worked out only for a failure, by
// reading the user's file again up to it, so the reads themselves keep no
// count of lines or columns.
class ProgramLoad {
public:
    ProgramLoad(Machine& machine, ByteSource& source, LoadTrace* trace)
        : machine_(machine), source_(source), reader_(source), trace_(trace ? trace : &ownTrace_) {}

    void Run() {
        try {
            Read();
        } catch (LoadError& error) {
            error.locate(Where());
            throw;
        } catch (const std::bad_alloc&) {
            throw Located(OutOfMemory());
        } catch (const std::length_error&) {
            throw Located(OutOfMemory());
        }
    }

private:
    void Read();
    void ReadTape();
    int32_t ReadCount(LoadItem item);
    int32_t ReadRuleNumber(LoadItem item);
    TRule ReadRule(int32_t k);
    [[noreturn]] void FailBeforeRuleCount();
    LoadLocation Where();
    std::optional<OverrunRule> Overrun(const std::vector<uint64_t>& lineStarts) const;
    LoadError Located(LoadError error) {
        error.locate(Where());
        return error;
    }
    // The user's file offset of a read offset.
    uint64_t InFile(uint64_t offset) const { return source_.PlaceOf(offset).offset; }

    Machine& machine_;
    ByteSource& source_;
    Reader reader_;
    // Kept for every load: a failure after a rule that ran on past its line
    // is told from where the rules before it lie.
    LoadTrace ownTrace_;
    LoadTrace* trace_;
    LoadItem item_ = LoadItem::Tape;
    int32_t rule_ = 0;
    uint64_t ruleBegin_ = 0;
    TRule reading_;
    // The character a failure is about, when it is not the read position; the
    // failing run's characters are then reported too.
    std::optional<SourcePlace> failAt_;
};

void ProgramLoad::Read() {
    const uint64_t size = source_.Remaining();

    reader_.SkipLine();
    const uint64_t tapeBegin = reader_.Offset();
    trace_->tapeBegin = InFile(tapeBegin);
    // Line 2, read straight into Tape, so a read failure leaves the part read
    // so far. The old tape's storage is reused unless it is far larger than
    // this file could need: storage already in use is much cheaper to fill
    // than fresh pages, and a reload does not hold an old and a new copy of a
    // long tape.
    MakeRoomForTape(machine_, size);
    reader_.ReadText(machine_.Tape, kTapeBackRoom);
    const FileSpan tape = source_.TapeLineSpan(tapeBegin, reader_.Offset());
    trace_->tapeBegin = tape.begin;
    trace_->tapeEnd = tape.end;
    reader_.SkipLine();
    reader_.SkipLine();

    const int32_t states = ReadCount(LoadItem::StateCount);
    trace_->stateCountAt = InFile(reader_.LastRunOffset());
    trace_->stateCount = states;
    machine_.SetLabelNumber(StatusLabel::StateCount, states);
    const int32_t n = ReadCount(LoadItem::RuleCount);
    trace_->ruleCountAt = InFile(reader_.LastRunOffset());

    // A count read from the end of the file is no count written on line 5.
    if (reader_.LastRun().empty()) FailBeforeRuleCount();
    // Counts 0 and -1 load a program without rules.
    if (n < -1 || n > kMaxRuleCount) {
        failAt_ = source_.PlaceOf(reader_.LastRunOffset());
        throw RangeCheckError();
    }
    machine_.Rules.resize(n < 0 ? 0 : static_cast<std::size_t>(n) + 1);
    trace_->rules.reserve(trace_->rules.size() + static_cast<std::size_t>(std::max(n, 0)));
    if (machine_.View) machine_.View->ClearRuleList();
    for (int32_t i = 1; i <= n; ++i) {
        const TRule rule = ReadRule(i);
        machine_.Rules.set(static_cast<std::size_t>(i), rule);
        if (machine_.View) machine_.View->AddRuleLine(RuleLine(rule));
    }
    trace_->stop = InFile(reader_.Offset());
    source_.Close();

    SettleTape(machine_);
}

// Lines 4 and 5: the number goes to RuleCount and the rest of the line is
// skipped before a bad number fails the load.
int32_t ProgramLoad::ReadCount(LoadItem item) {
    item_ = item;
    const std::optional<int32_t> count = reader_.ReadNumber();
    // A count that is no number leaves RuleCount 0, so the step tries no rule
    // of a table that kept its old size.
    machine_.RuleCount = count.value_or(0);
    reader_.SkipLine();
    if (!count) {
        failAt_ = source_.PlaceOf(reader_.LastRunOffset());
        throw InvalidNumericInput();
    }
    return *count;
}

int32_t ProgramLoad::ReadRuleNumber(LoadItem item) {
    item_ = item;
    const std::optional<int32_t> number = reader_.ReadNumber();
    if (!number) {
        failAt_ = source_.PlaceOf(reader_.LastRunOffset());
        throw InvalidNumericInput();
    }
    return *number;
}

TRule ProgramLoad::ReadRule(int32_t k) {
    rule_ = k;
    reading_ = TRule();
    reading_.FromState = ReadRuleNumber(LoadItem::FromState);
    ruleBegin_ = reader_.LastRunOffset();
    reader_.ReadCharacter();
    reading_.Symbol = reader_.ReadCharacter();
    reader_.ReadCharacter();
    reading_.Action = reader_.ReadCharacter();
    reading_.ToState = ReadRuleNumber(LoadItem::ToState);
    trace_->rules.push_back({InFile(ruleBegin_), InFile(reader_.Offset()), !reader_.LastRun().empty()});
    return reading_;
}

// The file ended before line 5's count: most often a file saved with LF line
// ends, which reads as one line, so that case gets its own message and points
// at the first LF. Only the user's own bytes count: a line end added before a
// tape given in place of line 2 does not hide the LF line ends of the file.
void ProgramLoad::FailBeforeRuleCount() {
    const SourcePlace end = source_.PlaceOf(reader_.LastRunOffset());
    bool carriageReturn = false;
    std::optional<uint64_t> firstLineFeed;
    source_.ScanFile(end.offset, [&](std::string_view chunk, uint64_t offset) {
        if (chunk.find(kCarriageReturn) != std::string_view::npos) carriageReturn = true;
        const auto lineFeed = chunk.find(kLineFeed);
        if (!firstLineFeed && lineFeed != std::string_view::npos) firstLineFeed = offset + lineFeed;
    });
    if (firstLineFeed && !carriageReturn) {
        failAt_ = SourcePlace{*firstLineFeed, std::nullopt};
        throw LineFeedLineEnds();
    }
    failAt_ = end;
    throw EndsBeforeRuleCount();
}

LoadLocation ProgramLoad::Where() {
    LoadLocation where;
    where.item = item_;
    where.rule = rule_;
    if (failAt_) where.found = reader_.LastRun();
    try {
        if (failAt_ && item_ == LoadItem::ToState) {
            const uint64_t end = reader_.LastRunOffset() + where.found.size();
            where.ruleText.resize(static_cast<std::size_t>(std::min<uint64_t>(end - ruleBegin_, kMaxRuleText)));
            where.ruleText.resize(
                source_.ReadAt(end - where.ruleText.size(), where.ruleText.data(), where.ruleText.size()));
        }
        const SourcePlace place = failAt_.value_or(source_.PlaceOf(reader_.Offset()));
        EditorLines lines;
        std::vector<uint64_t> lineStarts{0};
        source_.ScanFile(place.offset,
                         [&lines, &lineStarts](std::string_view chunk, uint64_t) { lines.feed(chunk, &lineStarts); });
        where.offset = place.offset;
        where.line = lines.next().line;
        where.column = lines.next().column;
        if (place.tapeIndex) {
            // A given tape stands at the start of a line: the replaced line 2,
            // or the line added after a file that ends inside line 1.
            if (where.column != 1) ++where.line;
            where.column = *place.tapeIndex + 1;
            where.inGivenTape = true;
        }
        where.overrun = Overrun(lineStarts);
        if (failAt_ && item_ == LoadItem::FromState && rule_ > 1) {
            const uint64_t previousEnd = trace_->rules[static_cast<std::size_t>(rule_ - 2)].end;
            where.onPreviousRuleLine = PositionAt(lineStarts, previousEnd - 1).line == where.line;
        }
    } catch (const LoadError&) {
        // The file can no longer be read: the failure stays without a place.
    }
    return where;
}

// A rule whose new state was read from a later line than its state, and the
// rules after it that each began on the line the one before ended on: the
// first of them, when the failure is in the last or right after it. Rules
// stand after line 2, so their places are plain offsets in the user's file.
std::optional<OverrunRule> ProgramLoad::Overrun(const std::vector<uint64_t>& lineStarts) const {
    if (!failAt_ || (item_ != LoadItem::FromState && item_ != LoadItem::ToState)) return std::nullopt;
    const auto line = [&lineStarts](uint64_t offset) { return PositionAt(lineStarts, offset).line; };
    std::optional<int32_t> first;
    uint64_t nextBegin = failAt_->offset;
    uint64_t newStateLine = 0;
    if (item_ == LoadItem::ToState) {
        nextBegin = InFile(ruleBegin_);
        if (line(failAt_->offset) > line(nextBegin)) {
            first = rule_;
            newStateLine = line(failAt_->offset);
        }
    }
    for (int32_t j = rule_ - 1; j >= 1; --j) {
        const LoadTrace::Rule& rule = trace_->rules[static_cast<std::size_t>(j - 1)];
        const uint64_t ends = line(rule.end - 1);
        if (ends == line(rule.begin) || ends != line(nextBegin)) break;
        first = j;
        newStateLine = ends;
        nextBegin = rule.begin;
    }
    if (!first) return std::nullopt;
    OverrunRule overrun;
    overrun.rule = *first;
    const TextPosition at = PositionAt(lineStarts, nextBegin);
    overrun.line = at.line;
    overrun.column = at.column;
    overrun.newStateLine = newStateLine;
    overrun.read = *first == rule_ ? reading_ : machine_.Rules[static_cast<std::size_t>(*first)];
    return overrun;
}

// Out of memory before the source could be read has no place in it.
template <typename Source, typename What>
void Load(Machine& machine, const What& what, LoadTrace* trace) {
    if (trace) *trace = LoadTrace();
    try {
        Source source(what);
        ProgramLoad(machine, source, trace).Run();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    } catch (const std::length_error&) {
        throw OutOfMemory();
    }
}

}  // namespace

void LoadProgram(Machine& machine, const std::string& FileName) { Load<FileSource>(machine, FileName, nullptr); }

void LoadProgramTraced(Machine& machine, const std::string& FileName, LoadTrace& trace) {
    Load<FileSource>(machine, FileName, &trace);
}

bool IsWholeTapeLine(std::string_view tape) {
    return tape.find(kCarriageReturn) == std::string_view::npos && tape.find(kEndMark) == std::string_view::npos;
}

void LoadAgain(Machine& machine, const Machine& loaded, int32_t stateCount, std::string_view tape) try {
    MakeRoomForTape(machine, tape.size());
    machine.Tape.reserveBack(tape.size() + kTapeBackRoom);
    machine.Tape.append(tape);
    machine.SetLabelNumber(StatusLabel::StateCount, stateCount);
    const int32_t n = loaded.RuleCount;
    machine.RuleCount = n;
    // The loaded table holds the count's n + 1 entries.
    machine.Rules.resize(loaded.Rules.size());
    if (machine.View) machine.View->ClearRuleList();
    for (int32_t i = 1; i <= n; ++i) {
        const TRule& rule = loaded.Rules[static_cast<std::size_t>(i)];
        machine.Rules.set(static_cast<std::size_t>(i), rule);
        if (machine.View) machine.View->AddRuleLine(RuleLine(rule));
    }
    SettleTape(machine);
} catch (const std::bad_alloc&) {
    throw OutOfMemory();
} catch (const std::length_error&) {
    throw OutOfMemory();
}

void LoadProgramText(Machine& machine, const ProgramText& text) { Load<MemorySource>(machine, text, nullptr); }

void LoadProgramTextTraced(Machine& machine, const ProgramText& text, LoadTrace& trace) {
    Load<MemorySource>(machine, text, &trace);
}

}  // namespace turing
