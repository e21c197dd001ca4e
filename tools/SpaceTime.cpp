/*
 * Samples the tape while a machine runs and later draws the samples as a picture, time running
 * downward. onStep stores rows in coordinates that stay fixed when the tape grows to the left,
 * using the shift that onLeftGrowth adds up and onLoad resets. render then finds the outermost
 * cells of all rows, squeezes or enlarges the columns to fit, and paints row by row.
 */
#include "SpaceTime.h"

#include <algorithm>
#include <limits>

#include "Machine.h"
#include "Summary.h"

namespace turing::runner {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHead = 0xD62728;
constexpr int kMaxWidth = 1200;
constexpr int kReadableSize = 600;  // small pictures are enlarged toward this
constexpr int kMaxZoomX = 16;  // cells may be drawn wider than tall
constexpr int kMaxZoomY = 8;

uint32_t SymbolColour(unsigned char symbol) {
    static constexpr uint32_t kPalette[] = {0x1F77B4, 0x2CA02C, 0xFF7F0E, 0x9467BD,
                                            0x8C564B, 0xE377C2, 0x17BECF, 0xBCBD22};
    if (symbol == '1') return 0x202020;
    return kPalette[symbol % std::size(kPalette)];
}

}  // namespace

void SpaceTimeRecorder::onLoad(const Machine&) { prepended_ = 0; }

void SpaceTimeRecorder::onStep(const Machine& machine, const StepRecord&) {
    if (steps_++ % stride_ != 0) return;
    const std::string_view tape = machine.Tape.view();
    const std::string_view stretch = NonBlankStretch(tape);
    Row row;
    // Subtracting the growth keeps a cell's position stable: after 3 cells are put in front, the
    // cell now at offset 5 is still at 2. An empty stretch takes offset 0 rather than relying on
    // its data pointer.
    row.first = (stretch.empty() ? 0 : stretch.data() - tape.data()) - prepended_;
    row.cells.assign(stretch);
    row.head = machine.HeadCellOffset() - prepended_;
    rows_.push_back(std::move(row));
    if (rows_.size() >= 2 * kMaxRows) {
        std::size_t kept = 0;
        // Even indexes stay, so the kept rows are those of steps 0, 2, 4 and so on, in line with
        // the doubled stride: after 1200 rows the next step, number 1200, is kept too.
        for (std::size_t i = 0; i < rows_.size(); i += 2) rows_[kept++] = std::move(rows_[i]);
        rows_.resize(kept);
        stride_ *= 2;
    }
}

Picture SpaceTimeRecorder::render() const {
    Picture picture;
    if (rows_.empty()) return picture;
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    for (const Row& row : rows_) {
        // An all-blank row has no first cell to measure, so its head stands in.
        left = std::min({left, row.head, row.cells.empty() ? row.head : row.first});
        right = std::max({right, row.head, row.first + static_cast<int64_t>(row.cells.size()) - 1});
    }
    const int64_t columns = right - left + 1;
    // Both divisions round up: 3000 columns give 3 per pixel and a width of 1000, while up to 1200
    // columns keep a pixel each.
    const int64_t perPixel = (columns + kMaxWidth - 1) / kMaxWidth;
    const int width = static_cast<int>((columns + perPixel - 1) / perPixel);
    const int height = static_cast<int>(rows_.size());
    const int zoomX = std::clamp(kReadableSize / width, 1, kMaxZoomX);
    const int zoomY = std::clamp(kReadableSize / height, 1, kMaxZoomY);

    picture.width = width * zoomX;
    picture.height = height * zoomY;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, kWhite);
    std::vector<uint32_t> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        const Row& row = rows_[static_cast<std::size_t>(y)];
        std::fill(line.begin(), line.end(), kWhite);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const auto symbol = static_cast<unsigned char>(row.cells[i]);
            if (symbol == static_cast<unsigned char>(kBlank)) continue;
            uint32_t& pixel = line[static_cast<std::size_t>((row.first + static_cast<int64_t>(i) - left) / perPixel)];
            // Where cells share a pixel, the leftmost non-blank one gives the colour; the head is
            // painted afterwards so that no symbol hides it.
            if (pixel == kWhite) pixel = SymbolColour(symbol);
        }
        line[static_cast<std::size_t>((row.head - left) / perPixel)] = kHead;
        for (int dy = 0; dy < zoomY; ++dy) {
            uint32_t* out = &picture.pixels[static_cast<std::size_t>(y * zoomY + dy) * picture.width];
            for (int x = 0; x < width; ++x) std::fill_n(out + x * zoomX, zoomX, line[static_cast<std::size_t>(x)]);
        }
    }
    return picture;
}

}  // namespace turing::runner
