// The space-time picture around the recorder's grid: enlargement, head mark,
// step axis, legend and caption.
#include <algorithm>
#include <string>

#include "core/TapeBuffer.h"
#include "pictures/PictureText.h"
#include "pictures/SpaceTimePicture.h"
#include "pictures/SymbolColours.h"
#include "text/ByteText.h"

namespace turing::pictures {

namespace {

constexpr int kReadableSize = 600;  // small grids are enlarged toward this
constexpr int kMaxZoomX = 16;       // cells may be drawn wider than tall
constexpr int kMaxZoomY = 8;
constexpr int kOutlineZoom = 4;  // from this size up the head is outlined, below it tinted
constexpr int kPad = 8;
constexpr int kTick = 4;
constexpr int kSwatch = 12;
constexpr int kLegendLine = kTextHeight + 4;
constexpr uint32_t kInkColour = 0x333333;
constexpr uint32_t kFrameColour = 0x999999;

// The legend's text for a symbol: the byte itself where the font has it.
std::string LegendText(char symbol) {
    // Compared unsigned, so that bytes from 0x80 up pass as printable where char is signed.
    const auto byte = static_cast<unsigned char>(symbol);
    if (symbol == kBlank) return "^ blank";
    if (byte >= 0x20 && byte != 0x7F && byte != 0x98) return std::string(1, symbol);
    return text::EscapedByte(byte);
}

// The smallest of 1, 2, 5, 10, 20, 50, ... steps that is at least `least`.
uint64_t AxisInterval(double least) {
    for (uint64_t decade = 1;; decade *= 10)
        for (const uint64_t factor : {uint64_t{1}, uint64_t{2}, uint64_t{5}})
            if (static_cast<double>(decade * factor) >= least) return decade * factor;
}

// The grid enlarged into `picture`, which holds it whole, with its top-left
// corner at (left, top): drawn in place, a line at a time, since a picture
// the size of the body would cost as much again.
void DrawEnlarged(Picture& picture, const Picture& grid, int zoomX, int zoomY, int left, int top) {
    const auto lineLength = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(zoomX);
    for (int y = 0; y < grid.height; ++y) {
        // Rows lie one after another in memory, so a whole enlarged line can be written from this
        // pointer. Nothing is clipped here: the caller must have made room for the body.
        uint32_t* const line = &picture.at(left, top + y * zoomY);
        for (int x = 0; x < grid.width; ++x)
            std::fill_n(line + static_cast<std::size_t>(x) * static_cast<std::size_t>(zoomX), zoomX, grid.at(x, y));
        // The first line of each grid row is copied to the zoomY - 1 lines below it.
        for (int dy = 1; dy < zoomY; ++dy) std::copy_n(line, lineLength, &picture.at(left, top + y * zoomY + dy));
    }
}

void MarkHeads(Picture& picture, const std::vector<int>& heads, int zoomX, int zoomY, int left, int top) {
    const bool outline = zoomX >= kOutlineZoom && zoomY >= kOutlineZoom;
    // At zoom 16 by 8 the outline is 2 pixels thick, at 4 by 4 it is 1, which leaves the middle of
    // the cell showing its colour.
    const int thickness = std::max(1, std::min(zoomX, zoomY) / 4);
    for (std::size_t row = 0; row < heads.size(); ++row) {
        const int x = left + heads[row] * zoomX;
        const int y = top + static_cast<int>(row) * zoomY;
        if (outline) {
            picture.outline(x, y, zoomX, zoomY, thickness, kHeadColour);
            continue;
        }
        // Mixes half the head's colour into what is already there, so the grid must have been
        // drawn before.
        for (int dy = 0; dy < zoomY; ++dy)
            for (int dx = 0; dx < zoomX; ++dx)
                picture.at(x + dx, y + dy) = MixColours(picture.at(x + dx, y + dy), kHeadColour, 128);
    }
}

}  // namespace

Picture DrawSpaceTime(const SpaceTimeRecorder& recorder, uint64_t ticks) {
    const Picture grid = recorder.grid();
    // Without steps the grid has no width and the zoom below would divide by zero; the empty
    // picture goes back, which WritePng answers with a message.
    if (grid.width == 0) return {};
    // A grid 100 columns wide is drawn at zoom 6, one of 10 stops at 16, and one wider than 600
    // divides to 0 and is raised to 1.
    const int zoomX = std::clamp(kReadableSize / grid.width, 1, kMaxZoomX);
    const int zoomY = std::clamp(kReadableSize / grid.height, 1, kMaxZoomY);
    const int bodyWidth = grid.width * zoomX;
    const int bodyHeight = grid.height * zoomY;

    const uint64_t steps = recorder.steps();
    const double pixelsPerStep = static_cast<double>(zoomY) / static_cast<double>(recorder.stepsPerRow());
    // Keeps labels at least three text heights, 39 pixels, apart: at 2 pixels a step that is 19.5
    // steps, so one label every 20.
    const uint64_t interval = AxisInterval(3.0 * kTextHeight / pixelsPerStep);
    // The last label has the most digits, so it sets the width: 1234 steps at an interval of 50
    // end at 1200.
    const int axisWidth = TextWidth(std::to_string(steps / interval * interval)) + kTick + 3;

    // Blank always leads the legend and is skipped in the loop, so it is listed once; the others
    // follow in byte order.
    std::vector<char> symbols{kBlank};
    for (int byte = 0; byte < 256; ++byte)
        if (recorder.symbols()[static_cast<std::size_t>(byte)] && static_cast<char>(byte) != kBlank)
            symbols.push_back(static_cast<char>(byte));
    int legendWidth = TextWidth("head");
    for (const char symbol : symbols) legendWidth = std::max(legendWidth, TextWidth(LegendText(symbol)));
    legendWidth += kSwatch + 6;
    // The two extra lines hold the head's entry and the half-line gap above it.
    const int legendHeight = static_cast<int>(symbols.size() + 2) * kLegendLine;

    const std::string covered = text::Counted(steps, "step") + ", " + text::Counted(ticks, "tick");
    const uint64_t cells = static_cast<uint64_t>(recorder.cellsPerColumn());
    const std::string scale =
        "a row is " + text::Counted(recorder.stepsPerRow(), "step") + ", a column " + text::Counted(cells, "cell");
    const int bodyX = kPad + axisWidth;
    const int bodyY = kPad + kTextHeight + kPad;
    const int legendX = bodyX + bodyWidth + 2 * kPad;
    // Starts below the taller of body and legend, so the caption meets neither.
    const int captionY = bodyY + std::max(bodyHeight, legendHeight) + kPad;
    const int width = std::max(legendX + legendWidth, bodyX + std::max(TextWidth(covered), TextWidth(scale))) + kPad;
    Picture picture(width, captionY + 2 * kTextHeight + kPad, kBlankColour);

    // The frame lies one pixel outside the body, where the enlarged grid does not paint over it.
    picture.outline(bodyX - 1, bodyY - 1, bodyWidth + 2, bodyHeight + 2, 1, kFrameColour);
    DrawEnlarged(picture, grid, zoomX, zoomY, bodyX, bodyY);
    MarkHeads(picture, recorder.headColumns(), zoomX, zoomY, bodyX, bodyY);

    DrawText(picture, kPad, kPad, "step", kInkColour);
    for (uint64_t step = 0; step <= steps; step += interval) {
        // After a single load, sample 0 is the loaded tape and step n is sample n, so a tick falls
        // in the row holding its step: with 4 steps a row at zoom 8, step 5 is at pixel 10, in the
        // row from 8 to 15.
        const int y = bodyY + std::min(bodyHeight, static_cast<int>(static_cast<double>(step) * pixelsPerStep));
        const std::string label = std::to_string(step);
        picture.fill(bodyX - 1 - kTick, y, kTick, 1, kInkColour);
        // Labels end at the same x just left of the tick, and half the text height upward centres
        // them on it.
        DrawText(picture, bodyX - 2 - kTick - TextWidth(label), y - kTextHeight / 2, label, kInkColour);
    }

    // Comes out at y = kPad, level with the "step" heading.
    DrawText(picture, legendX, bodyY - kTextHeight - kPad, "symbols", kInkColour);
    int y = bodyY;
    for (const char symbol : symbols) {
        picture.fill(legendX, y, kSwatch, kSwatch, SymbolColour(symbol));
        picture.outline(legendX, y, kSwatch, kSwatch, 1, kFrameColour);
        // The text is one pixel taller than the swatch, so starting it one higher makes their
        // lower edges meet.
        DrawText(picture, legendX + kSwatch + 6, y - 1, LegendText(symbol), kInkColour);
        y += kLegendLine;
    }
    y += kLegendLine / 2;
    picture.outline(legendX, y, kSwatch, kSwatch, 2, kHeadColour);
    DrawText(picture, legendX + kSwatch + 6, y - 1, "head", kInkColour);

    DrawText(picture, bodyX, captionY, covered, kInkColour);
    DrawText(picture, bodyX, captionY + kTextHeight, scale, kInkColour);
    return picture;
}

}  // namespace turing::pictures
