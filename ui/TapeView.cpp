#include "TapeView.h"

#include <QPainter>

#include "TapeGlyphs.h"

namespace turing {

namespace {

constexpr int kTileTop = 5;
constexpr int kBlankMarkTop = 6;  // one row below the tile
constexpr int kTextLeft = 3;
constexpr int kTextTop = 7;
constexpr int kLastTileCell = 50;
constexpr int kLastTextCell = 45;

}  // namespace

TapeView::TapeView() : image_(kWidth, kHeight, QImage::Format_RGB32), glyphs_(TapeGlyphs::Instance()) {
    image_.fill(Qt::white);
}

TapeView::~TapeView() = default;

void TapeView::draw(const TapeBuffer& tape, int32_t index, int shift) {
    image_.fill(Qt::white);
    QPainter painter(&image_);

    // Cells are placed in 64-bit arithmetic, so no shift can wrap a cell back
    // onto the strip; cells wholly off the strip are skipped.
    const auto cellLeft = [shift](int k) { return int64_t{kCellWidth} * k - shift; };
    const auto reaches = [](int64_t left, int width) { return left < kWidth && left + width > 0; };

    for (int k = 0; k <= kLastTileCell; ++k) {
        const int64_t left = cellLeft(k);
        if (reaches(left, kCellWidth)) painter.drawImage(static_cast<int>(left), kTileTop, glyphs_.tile());
    }
    for (int k = 1; k <= kLastTextCell; ++k) {
        const int64_t left = cellLeft(k);
        if (!reaches(left + kTextLeft, glyphs_.widestBox()) && !reaches(left, kCellWidth)) continue;
        // Cells past either end of the tape read as blanks.
        const char cell = tape.at(int64_t{index} + k);
        if (cell == kBlank) {
            painter.drawImage(static_cast<int>(left), kBlankMarkTop, glyphs_.blankMark());
        } else {
            painter.drawImage(static_cast<int>(left + kTextLeft), kTextTop,
                              glyphs_.box(static_cast<unsigned char>(cell)));
        }
    }
}

}  // namespace turing
