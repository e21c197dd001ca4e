#include "workbench/RunToEnd.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <type_traits>

#include "check/Check.h"

#include "core/MachineFields.h"
#include "run/RunEnding.h"
#include "run/Session.h"

namespace turing::workbench {

namespace {

// Steps since the last Run, as the runner counts them; exact below 2^32.
uint64_t StepsSinceRun(const Machine& m) { return static_cast<uint32_t>(m.CallCount); }

// As the runner's summary does for a run that did not halt: the --check
// findings on the program last loaded, first the look-alike of a letter
// the machine is stuck on.
void Diagnose(const run::Session& run, const LoadedProgram& program, std::vector<std::string>& lines) {
    if (run::Halted(run) || !program.bytes) return;
    const Machine& m = run.machine();
    std::optional<check::StuckAt> stuck;
    if (m.Stuck()) stuck = check::StuckAt{m.CurState, m.HeadCell()};
    const std::string shown = std::filesystem::path(program.name).filename().string();
    for (const check::Finding& finding : check::Diagnose(*program.bytes, std::nullopt, stuck))
        lines.push_back(check::FindingLine(shown, finding));
}

}  // namespace

EndRun::EndRun(const WindowModel& window, uint64_t ticks, uint64_t maxTicks, uint64_t spacing)
    : run_(std::make_unique<run::Session>(nullptr)),
      start_(ticks),
      maxTicks_(maxTicks),
      before_(window),
      spacing_(spacing) {
    const Machine& m = window.machine();
    run_->adopt(m, ticks, StepsSinceRun(m), window.runStart());
    idle_ = run_->beginRunUntilIdle(maxTicks, true);
}

bool EndRun::goOn(uint64_t budget) {
    const auto started = std::chrono::steady_clock::now();
    if (run_->ticks() > start_ && run_->machine().Tape.size() <= kMostKeptTape) {
        lastPiece_ = Piece{run_->ticks(), run_->machine(), run_->view()};
        const uint64_t due = (kept_.empty() ? start_ : kept_.back().ticks) + spacing_;
        if (run_->ticks() >= due && keptBytes_ < kMostKeptBytes) {
            kept_.push_back(*lastPiece_);
            keptBytes_ += lastPiece_->machine.Tape.size();
        }
    }
    const bool ended = run_->goOn(idle_, budget);
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return ended;
}

RunEnd EndRun::finish(WindowModel& window, const LoadedProgram& program) const {
    const run::Session& run = *run_;
    Machine& m = window.machine();
    RunEnd end;
    end.seconds = seconds_;
    end.ticks = start_;
    if (run.ticks() > start_) {
        VisitMachineFields([&m, &run](const char*, auto member) {
            if constexpr (!std::is_same_v<std::remove_reference_t<decltype(m.*member)>, RuleTable>)
                m.*member = run.machine().*member;
        });
        for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label) {
            const auto which = static_cast<StatusLabel>(label);
            if (run.view().written(which)) window.SetLabel(which, run.view().text(which));
        }
        window.DrawAfterFastTicks();
        end.ticks = run.ticks();
    }
    end.lines.push_back(run::OutcomeText(run, false, maxTicks_));
    if (run.loop()) end.lines.push_back(run::LoopText(*run.loop()));
    Diagnose(run, program, end.lines);
    return end;
}

form::StatusRecord EndRun::shownAt(const Piece& piece) const {
    form::StatusRecord shown = before_;
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label) {
        const auto which = static_cast<StatusLabel>(label);
        if (piece.view.written(which)) shown.SetLabel(which, piece.view.text(which));
    }
    return shown;
}

bool EndRun::resumeLastPiece(WindowModel& window, uint64_t least, uint64_t& ticks) const {
    if (!lastPiece_ || lastPiece_->ticks + least >= run_->ticks()) return false;
    Machine& m = window.machine();
    const Machine& from = lastPiece_->machine;
    VisitMachineFields([&m, &from](const char*, auto member) {
        if constexpr (!std::is_same_v<std::remove_reference_t<decltype(m.*member)>, RuleTable>)
            m.*member = from.*member;
    });
    window.Restore(before_, window.strip());
    for (std::size_t label = 0; label < form::kStatusLabelControls.size(); ++label) {
        const auto which = static_cast<StatusLabel>(label);
        if (lastPiece_->view.written(which)) window.SetLabel(which, lastPiece_->view.text(which));
    }
    window.DrawAfterFastTicks();
    ticks = lastPiece_->ticks;
    return true;
}

std::vector<std::string> OutcomeLines(const Machine& machine, uint64_t ticks, uint64_t maxTicks,
                                      const LoadedProgram& program) {
    run::Session run(nullptr);
    run.adopt(machine, ticks, StepsSinceRun(machine));
    std::vector<std::string> lines{run::OutcomeText(run, false, maxTicks)};
    Diagnose(run, program, lines);
    return lines;
}

}  // namespace turing::workbench
