#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MachineView.h"
#include "core/RuleTable.h"
#include "core/StartupBanner.h"
#include "core/TapeBuffer.h"

namespace turing {

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The one simulated machine: the eight fields of the main window, the tape and
// its counter, and the operations the window's handlers perform on them.
// Integers wrap like 32-bit machine words instead of overflowing.
struct Machine {
    // A program loader: replaces tape and rules from the named file, or throws.
    using ProgramLoader = std::function<void(Machine&, const std::string& fileName)>;

    int32_t CallCount = 0;
    bool Moving = false;
    int32_t HeadPos = 0;
    int32_t MovePhase = 0;
    int32_t RuleCount = 0;
    int32_t CurState = 0;
    bool Running = false;
    RuleTable Rules;

    TapeBuffer Tape;
    int32_t TapeCounter = 0;

    // Where status and drawing go; may be null.
    MachineView* View = nullptr;
    // When set, each step lists here the table positions of the rules it
    // applied, in order; for tracing tools, which must not change the run.
    std::vector<std::size_t>* AppliedRules = nullptr;

    // The head cell is tape offset HeadPos + 2.
    int64_t HeadCellOffset() const { return static_cast<int64_t>(HeadPos) + 2; }
    char HeadCell() const { return Tape.at(HeadCellOffset()); }

    // Tape growth that accompanies every drawing. Inline: every move phase
    // runs it.
    void GrowTape(int32_t index) {
        if (index < 0) ExtendLeft();
        if (static_cast<int64_t>(index) > static_cast<int64_t>(TapeCounter) - 30) ExtendRight();
    }
    // Blanks the next tick puts in front of the tape: a move phase's drawing
    // grows it while the head is left of it. For watchers that place cells
    // by their position on the tape as loaded.
    int64_t LeftGrowthOfNextTick() const {
        return Moving && MovePhase >= 0 && MovePhase <= 5 && HeadPos < 0 ? -static_cast<int64_t>(HeadPos) : 0;
    }
    // Kept out of line so the tick, which rarely grows, stays small.
    [[gnu::noinline]] void ExtendLeft();
    [[gnu::noinline]] void ExtendRight();

    // Grows the tape, then has the view draw it. The full HeadPos is passed as
    // the index (no 16-bit cut), so the view and the growth keep following the
    // head however far it goes.
    void DrawTape(int32_t index, int shift) {
        GrowTape(index);
        const int32_t drawIndex = index < 0 ? HeadPos : index;
        if (View) View->DrawStrip(Tape, drawIndex, shift);
    }

    // The start-up sequence: banner, first drawing, labels, load `fileName`, Run.
    // A load failure propagates after the steps before it took effect.
    void StartUp(const ProgramLoader& LoadProgram, const std::string& fileName = std::string(kStartupProgram));

    // The run controls. A step counts, then applies the first rule for the
    // state and the head cell: a write, a move request, or a state change
    // (which looks on for the next rule); state 0 stops the run.
    void Step();
    void Run();     // restarts the count in state 1, then steps
    void Pause();   // stops stepping; a move that plays finishes
    void Resume();  // steps on from where the run stands
    void Halt();    // stops stepping and puts the head back at 0
    // Requests a head move, which the next three ticks play.
    void RequestMoveLeft();
    void RequestMoveRight();

    // One tick of the timer, without the timer's period (the window's part).
    // Inline, so a loop of ticks runs without a call per tick.
    void Tick() {
        if (Moving) {
            PlayMovePhase();
            return;
        }
        if (Running) Step();
    }

    // Idle: no move plays and the machine does not run.
    bool Idle() const { return !Moving && !Running; }

    // The next tick is a step that would apply no rule: it would only count,
    // and so would every step after it, until a user acts.
    bool Stuck() const {
        if (Moving || !Running) return false;
        const int64_t n = Rules.tried(RuleCount);
        if (n <= 0) return true;
        return CurState != 0 && Rules.findFirst(CurState, HeadCell(), 1, static_cast<std::size_t>(n)) == 0;
    }

    // One phase of a head move: the drawing's pixel shift, the change of
    // HeadPos after it, and whether the phase ends the move.
    struct MovePhaseStep {
        int shift;
        int32_t headChange;
        bool ends;
    };
    static constexpr MovePhaseStep kMovePhases[6] = {
        {8, 0, false},  {16, 1, false},   {0, 0, true},  // move left
        {-8, 0, false}, {-16, -1, false}, {0, 0, true},  // move right
    };

    void PlayMovePhase() {
        if (MovePhase < 0 || MovePhase > 5) return;
        const MovePhaseStep& phase = kMovePhases[MovePhase];
        DrawTape(HeadPos, phase.shift);
        if (View) View->RepaintStrip();
        if (phase.ends) {
            Moving = false;
            SetLabelNumber(StatusLabel::HeadPosition, HeadPos);
        } else {
            HeadPos = WrapAdd(HeadPos, phase.headChange);
            ++MovePhase;
        }
    }

    void SetLabel(StatusLabel label, std::string_view text) const {
        if (View) View->SetLabel(label, text);
    }
    void SetLabelNumber(StatusLabel label, int32_t value) const {
        if (View) View->SetLabelNumber(label, value);
    }
};

}  // namespace turing
