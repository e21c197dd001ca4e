#pragma once

#include <QImage>
#include <cstdint>

#include "core/TapeBuffer.h"

namespace turing {

class TapeGlyphs;

// The tape strip: a 529 x 25 image of 16-pixel cells, redrawn whole on every
// call. At a scale other than 1 the image holds that many device pixels per
// layout pixel (its device pixel ratio), drawn at that resolution.
class TapeView {
public:
    static constexpr int kWidth = 529;
    static constexpr int kHeight = 25;
    static constexpr int kCellWidth = 16;

    explicit TapeView(qreal scale = 1);  // a white strip; needs a QGuiApplication (the font)
    ~TapeView();
    TapeView(const TapeView&) = delete;
    TapeView& operator=(const TapeView&) = delete;

    // Draws the strip only; the tape has already grown (Machine::DrawTape).
    // Display cells 1..45 show tape offsets index+1..index+45, every cell
    // `shift` pixels left of its resting place; cells past the tape's end
    // draw as blanks.
    void draw(const TapeBuffer& tape, int32_t index, int shift);

    // A new scale takes effect at the next drawing.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }

    // Format_RGB32, kWidth x kHeight layout pixels.
    const QImage& image() const { return image_; }

private:
    qreal scale_;
    QImage image_;
    const TapeGlyphs* glyphs_;
};

}  // namespace turing
