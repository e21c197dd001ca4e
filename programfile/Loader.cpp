#include "Loader.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "IoErrors.h"
#include "ProgramFile.h"
#include "Reader.h"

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

// Line 2, read straight into Tape, so a read failure leaves the part read so
// far. The old tape's storage is reused unless it is far larger than this file
// could need: storage already in use is much cheaper to fill than fresh pages,
// and a reload does not hold an old and a new copy of a long tape.
void ReadTape(Machine& machine, Reader& reader, uint64_t fileSize) {
    if (machine.Tape.size() / 2 > fileSize + kTapeBackRoom) machine.Tape = TapeBuffer();
    // Empty, with room in front for the blank the load prepends.
    machine.Tape.assign({});
    reader.ReadText(machine.Tape, kTapeBackRoom);
}

// Lines 4 and 5: the number goes to RuleCount and the rest of the line is
// skipped before a bad number fails the load.
int32_t ReadCount(Machine& machine, Reader& reader) {
    const std::optional<int32_t> count = reader.ReadNumber();
    // A count that is no number leaves RuleCount 0, so the step tries no rule
    // of a table that kept its old size.
    machine.RuleCount = count.value_or(0);
    reader.SkipLine();
    if (!count) throw InvalidNumericInput();
    return *count;
}

int32_t ReadRuleNumber(Reader& reader) {
    const std::optional<int32_t> number = reader.ReadNumber();
    if (!number) throw InvalidNumericInput();
    return *number;
}

TRule ReadRule(Reader& reader) {
    TRule rule;
    rule.FromState = ReadRuleNumber(reader);
    reader.ReadCharacter();
    rule.Symbol = reader.ReadCharacter();
    reader.ReadCharacter();
    rule.Action = reader.ReadCharacter();
    rule.ToState = ReadRuleNumber(reader);
    return rule;
}

void ReadProgram(Machine& machine, const std::string& FileName) {
    ProgramFile file(FileName);
    const uint64_t fileSize = file.Remaining();
    Reader reader(file);

    reader.SkipLine();
    ReadTape(machine, reader, fileSize);
    reader.SkipLine();
    reader.SkipLine();
    machine.SetLabelNumber(StatusLabel::Label12, ReadCount(machine, reader));
    const int32_t n = ReadCount(machine, reader);

    // Counts 0 and -1 load a program without rules.
    if (n < -1 || n > kMaxRuleCount) throw RangeCheckError();
    machine.Rules.resize(static_cast<std::size_t>(n + 1));
    if (machine.View) machine.View->ClearRuleList();
    for (int32_t i = 1; i <= n; ++i) {
        const TRule rule = ReadRule(reader);
        machine.Rules.set(static_cast<std::size_t>(i), rule);
        if (machine.View) machine.View->AddRuleLine(RuleLine(rule));
    }
    file.Close();

    machine.Tape.pushFront(kBlank);
    machine.HeadPos = WrapAdd(machine.HeadPos, -1);
    machine.Tape.append(kTrailingBlanks);
    machine.DrawTape(machine.HeadPos, 0);
    machine.DrawTape(machine.HeadPos, 0);
}

}  // namespace

void LoadProgram(Machine& machine, const std::string& FileName) {
    try {
        ReadProgram(machine, FileName);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    } catch (const std::length_error&) {
        throw OutOfMemory();
    }
}

}  // namespace turing
