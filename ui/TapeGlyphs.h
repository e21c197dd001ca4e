#pragma once

#include <QImage>
#include <array>

#include "form/StripPlan.h"

namespace turing {

// Everything the strip is drawn from, prepared once per process and scale:
// the cell tile and the blank mark, and for every byte its character box
// (advance width by line height, text background colour, the character on
// it). Sizes are in device pixels: at scale 1 the pictures are the program's
// own 16 x 16 ones; at other scales the same geometry is drawn anew with
// strokes of one whole width, and the text at the scaled font size. Needs a
// QGuiApplication for the font.
class TapeGlyphs {
public:
    // The layout row where a character box starts on the strip.
    static constexpr int kTextTop = form::kBoxTop;

    static const TapeGlyphs& Instance() { return ForScale(1); }
    // `scale` device pixels to a layout pixel.
    static const TapeGlyphs& ForScale(qreal scale);

    const QImage& tile() const { return tile_; }            // picture 1, opaque
    const QImage& blankMark() const { return blankMark_; }  // picture 0, with alpha
    // Opaque; a byte the font cannot show gets its missing-glyph mark in the box.
    const QImage& box(unsigned char byte) const { return boxes_[byte]; }
    // The widest box, which the strip's plan counts on staying within
    // form::kBoxReach of its cell's left.
    int widestBox() const { return widestBox_; }

private:
    explicit TapeGlyphs(qreal scale);

    QImage tile_;
    QImage blankMark_;
    std::array<QImage, 256> boxes_;
    int widestBox_ = 0;
};

}  // namespace turing
