#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StepObserver.h"

namespace turing::runner {

// An RGB picture, row by row, 0xRRGGBB per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Keeps the tape after every step, for a space-time diagram. Cells are placed
// by their position on the tape, which blanks put in front do not change.
// At 2 * kMaxRows rows it drops every other row and from then on keeps only
// every second step, so a long run keeps an even sample of kMaxRows to
// 2 * kMaxRows rows.
class SpaceTimeRecorder : public StepObserver {
public:
    static constexpr std::size_t kMaxRows = 600;

    void onLoad(const Machine& machine) override;
    void onLeftGrowth(int64_t cells) override { prepended_ += cells; }
    void onStep(const Machine& machine, const StepRecord& step) override;

    // One row per kept step, one column per cell from the leftmost to the
    // rightmost cell ever written or visited; wide tapes share columns and
    // small pictures are enlarged to stay readable.
    Picture render() const;
    uint64_t stepsPerRow() const { return stride_; }

private:
    struct Row {
        int64_t first;  // position of cells[0]
        std::string cells;
        int64_t head;
    };
    int64_t prepended_ = 0;
    uint64_t steps_ = 0;
    uint64_t stride_ = 1;
    std::vector<Row> rows_;
};

// Writes the picture as PNG; returns an error message, empty on success.
std::string WritePng(const Picture& picture, const std::string& path);

}  // namespace turing::runner
