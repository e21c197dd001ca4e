#include "ui/TapeView.h"

#include <QPainter>
#include <cmath>

#include "ui/TapeGlyphs.h"

namespace turing {

namespace {

constexpr int kTileTop = 5;
constexpr int kBlankMarkTop = 6;  // one row below the tile
constexpr int kTextLeft = 3;
constexpr int kLastTileCell = 50;
constexpr int kLastTextCell = 45;

QImage WhiteStrip(qreal scale) {
    QImage image(qRound(TapeView::kWidth * scale), qRound(TapeView::kHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(scale);
    return image;
}

}  // namespace

TapeView::TapeView(qreal scale) : scale_(scale), image_(WhiteStrip(scale)), glyphs_(&TapeGlyphs::ForScale(scale)) {}

TapeView::~TapeView() = default;

void TapeView::setScale(qreal scale) {
    if (scale == scale_) return;
    scale_ = scale;
    glyphs_ = &TapeGlyphs::ForScale(scale);
}

void TapeView::draw(const TapeBuffer& tape, int32_t index, int shift) {
    // Drawn in device pixels; every place is a layout place scaled and rounded.
    if (image_.devicePixelRatio() != scale_) image_ = WhiteStrip(scale_);
    image_.setDevicePixelRatio(1);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    const int width = image_.width();
    const auto device = [this](double layout) { return static_cast<int64_t>(std::llround(layout * scale_)); };
    const int tileTop = static_cast<int>(device(kTileTop));
    const int markTop = static_cast<int>(device(kBlankMarkTop));
    const int textTop = static_cast<int>(device(TapeGlyphs::kTextTop));
    const int cellWidth = glyphs_->tile().width();

    // Cells are placed in 64-bit arithmetic, so no shift can wrap a cell back
    // onto the strip; cells wholly off the strip are skipped.
    const auto cellLeft = [shift](int k) { return int64_t{kCellWidth} * k - shift; };
    const auto reaches = [width](int64_t left, int extent) { return left < width && left + extent > 0; };

    for (int k = 0; k <= kLastTileCell; ++k) {
        const int64_t left = device(static_cast<double>(cellLeft(k)));
        if (reaches(left, cellWidth)) painter.drawImage(static_cast<int>(left), tileTop, glyphs_->tile());
    }
    for (int k = 1; k <= kLastTextCell; ++k) {
        const int64_t left = device(static_cast<double>(cellLeft(k)));
        const int64_t textLeft = device(static_cast<double>(cellLeft(k) + kTextLeft));
        if (!reaches(textLeft, glyphs_->widestBox()) && !reaches(left, cellWidth)) continue;
        // Cells past either end of the tape read as blanks.
        const char cell = tape.at(int64_t{index} + k);
        if (cell == kBlank) {
            painter.drawImage(static_cast<int>(left), markTop, glyphs_->blankMark());
        } else {
            painter.drawImage(static_cast<int>(textLeft), textTop, glyphs_->box(static_cast<unsigned char>(cell)));
        }
    }
    painter.end();
    image_.setDevicePixelRatio(scale_);
}

}  // namespace turing
