#include "ui/TapeView.h"

#include <QPainter>
#include <cmath>

#include "ui/TapeGlyphs.h"

namespace turing {

namespace {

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
    // Drawn in device pixels; every place is a layout place scaled and
    // rounded. The plan leaves out only what cannot reach the strip, and the
    // painter clips the rest.
    if (image_.devicePixelRatio() != scale_) image_ = WhiteStrip(scale_);
    image_.setDevicePixelRatio(1);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    const auto device = [this](int32_t layout) { return static_cast<int>(std::lround(layout * scale_)); };
    for (const form::StripMark& mark : form::PlanStrip(tape, index, shift)) {
        const QImage& picture = mark.item == form::StripItem::Tile        ? glyphs_->tile()
                                : mark.item == form::StripItem::BlankMark ? glyphs_->blankMark()
                                                                          : glyphs_->box(mark.byte);
        painter.drawImage(device(mark.x), device(mark.y), picture);
    }
    painter.end();
    image_.setDevicePixelRatio(scale_);
}

}  // namespace turing
