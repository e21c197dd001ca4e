#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/Session.h"
#include "workbench/ProgramBytes.h"
#include "workbench/WindowModel.h"

namespace turing::workbench {

struct RunEnd {
    uint64_t ticks = 0;  // the position the run ended at
    // The runner's outcome lines: "outcome", for a loop "loops", and
    // "check" lines for a run that did not halt.
    std::vector<std::string> lines;
    double seconds = 0;  // the runner's loop alone
};

// A run of the window's machine, from tick `ticks` of its run, to the halt,
// a loop or `maxTicks` more ticks as the runner gets there (the core's fast
// loop and the loop seeker), on a copy of the machine; gone on with in
// pieces, then the window takes its end and shows it as it stands, without
// drawing each tick. The strip must show the head at rest or a move playing.
class EndRun {
public:
    // Keeps where its pieces began, at most every `spacing` ticks, for
    // checkpoints of the run.
    EndRun(const WindowModel& window, uint64_t ticks, uint64_t maxTicks, uint64_t spacing);
    // Plays about `budget` ticks more (or one loop-watching stretch); true
    // once the run has ended.
    bool goOn(uint64_t budget);
    RunEnd finish(WindowModel& window, const LoadedProgram& program) const;
    // Puts the window back where the run's last piece began, its machine
    // and labels, so that piece alone is replayed on it (the rule the last
    // step applied known again) rather than the whole run; false, leaving
    // the window as it is, when that piece was not kept (a tape too big to
    // copy) or began fewer than `least` ticks before the end.
    bool resumeLastPiece(WindowModel& window, uint64_t least, uint64_t& ticks) const;
    // Each kept start of a piece, in order: its tick, machine and what the
    // window would show there.
    template <typename Visit>
    void forEachKeptPiece(Visit&& visit) const {
        for (const Piece& piece : kept_) visit(piece.ticks, piece.machine, shownAt(piece));
    }

private:
    // The most tape a piece's start is copied with.
    static constexpr std::size_t kMostKeptTape = std::size_t{1} << 20;
    // The most tape the kept starts hold in all.
    static constexpr std::size_t kMostKeptBytes = std::size_t{32} << 20;
    struct Piece {
        uint64_t ticks = 0;
        Machine machine;
        form::StatusRecord view;
    };

    std::unique_ptr<run::Session> run_;
    run::Session::IdleRun idle_;
    uint64_t start_;
    uint64_t maxTicks_;
    double seconds_ = 0;
    form::StatusRecord shownAt(const Piece& piece) const;

    form::StatusRecord before_;  // what the window showed when the run began
    std::optional<Piece> lastPiece_;
    uint64_t spacing_;
    std::vector<Piece> kept_;
    std::size_t keptBytes_ = 0;
};

// The outcome lines for the machine as it stands at tick `ticks`, after
// `maxTicks` ticks were allowed.
std::vector<std::string> OutcomeLines(const Machine& machine, uint64_t ticks, uint64_t maxTicks,
                                      const LoadedProgram& program);

}  // namespace turing::workbench
