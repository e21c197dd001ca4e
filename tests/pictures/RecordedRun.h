#pragma once

#include <string>
#include <vector>

#include "core/Machine.h"
#include "pictures/SpaceTimeRecorder.h"

namespace turing::pictures {

// Drives the recorder as the session would, and keeps the whole history the
// recorder does without: the tape as loaded and after every step, by position.
struct RecordedRun {
    Machine machine;
    SpaceTimeRecorder recorder;
    int64_t prepended = 0;
    struct After {
        std::string tape;
        int64_t prepended;  // the tape's offset of position 0
    };
    std::vector<After> history;  // [0] as loaded, [k] after step k

    explicit RecordedRun(const std::string& tape, int64_t head = 0) {
        machine.Tape.assign(tape);
        machine.HeadPos = static_cast<int32_t>(head - 2);
        recorder.onLoad(machine);
        history.push_back({tape, 0});
    }
    // One step with the head at tape position `position`, writing `symbol`.
    void step(int64_t position, char symbol) {
        if (position + prepended < 0) {
            const int64_t cells = -(position + prepended);
            recorder.onLeftGrowth(cells);
            for (int64_t i = 0; i < cells; ++i) machine.Tape.pushFront(kBlank);
            prepended += cells;
        }
        machine.HeadPos = static_cast<int32_t>(position + prepended - 2);
        StepRecord record;
        record.read = machine.HeadCell();
        machine.Tape.set(position + prepended, symbol);
        recorder.onStep(machine, record);
        history.push_back({machine.Tape.str(), prepended});
    }
    char cell(std::size_t sample, int64_t position) const {
        const After& after = history[sample];
        const int64_t offset = position + after.prepended;
        return offset >= 0 && offset < static_cast<int64_t>(after.tape.size())
                   ? after.tape[static_cast<std::size_t>(offset)]
                   : kBlank;
    }
};

}  // namespace turing::pictures
