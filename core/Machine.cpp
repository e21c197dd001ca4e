#include "core/Machine.h"

#include "core/StartupBanner.h"

namespace turing {

// Each blank in front shifts the cells by one, so HeadPos rises with it and the head keeps its
// cell: from -1, one pass ends at 0.
void Machine::ExtendLeft() {
    while (HeadPos < 0) {
        HeadPos = WrapAdd(HeadPos, 1);
        Tape.pushFront(kBlank);
        TapeCounter = WrapAdd(TapeCounter, 1);
        SetLabelNumber(StatusLabel::TapeLength, TapeCounter);
    }
}

void Machine::ExtendRight() {
    Tape.pushBack(kBlank);
    TapeCounter = WrapAdd(TapeCounter, 1);
    SetLabelNumber(StatusLabel::TapeLength, TapeCounter);
}

void Machine::StartUp(const ProgramLoader& LoadProgram, const std::string& fileName) {
    Moving = false;
    TapeCounter = kStartupTapeCounter;
    Tape.assign(kStartupBanner);
    SetLabel(StatusLabel::TapeLength, "45");
    DrawTape(0, 0);
    SetLabel(StatusLabel::State, "Undefined");
    SetLabel(StatusLabel::HeadPosition, "0");
    Running = false;
    LoadProgram(*this, fileName);
    Run();
}

void Machine::Step() {
    CallCount = WrapAdd(CallCount, 1);
    SetLabelNumber(StatusLabel::CallCount, CallCount);
    Running = true;
    if (AppliedRules) AppliedRules->clear();
    const int64_t n = Rules.tried(RuleCount);
    if (n <= 0) return;
    const char symbol = HeadCell();  // "H" rules do not write, so it holds for the whole step
    const StepEnd end = Rules.walkStep(CurState, symbol, static_cast<std::size_t>(n), [this, symbol](std::size_t i) {
        if (AppliedRules) AppliedRules->push_back(i);
        const TRule& rule = Rules[i];
        CurState = rule.ToState;
        SetLabelNumber(StatusLabel::State, CurState);
        switch (rule.Action) {
        case kActionRight: RequestMoveRight(); break;
        case kActionLeft: RequestMoveLeft(); break;
        case kActionHold: break;
        default:
            Tape.set(HeadCellOffset(), rule.Action);
            // Only moves draw the strip; without this a written symbol would
            // not show until the next one.
            if (View && !Moving && rule.Action != symbol) View->RedrawStripInPlace(Tape, HeadPos);
        }
        return true;
    });
    if (end == StepEnd::Halted) Running = false;
}

void Machine::Run() {
    CallCount = 0;
    CurState = 1;
    Step();
}

void Machine::Pause() { Running = false; }

void Machine::Resume() { Running = true; }

void Machine::Halt() {
    HeadPos = 0;
    Running = false;
}

void Machine::RequestMoveLeft() {
    Moving = true;
    MovePhase = 0;
}

void Machine::RequestMoveRight() {
    Moving = true;
    // HeadPos changes in phase 4, not here.
    MovePhase = 3;
}

}  // namespace turing
