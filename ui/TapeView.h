#pragma once

#include <QImage>
#include <cstdint>

#include "core/TapeBuffer.h"
#include "form/StripPlan.h"

namespace turing {

class TapeGlyphs;

// The tape strip: a 529 x 25 image of 16-pixel cells, redrawn whole on every
// call. At a scale other than 1 the image holds that many device pixels per
// layout pixel (its device pixel ratio), drawn at that resolution.
class TapeView {
public:
    static constexpr int kWidth = form::kStripWidth;
    static constexpr int kHeight = form::kStripHeight;

    explicit TapeView(qreal scale = 1);  // a white strip; needs a QGuiApplication (the font)
    ~TapeView();
    TapeView(const TapeView&) = delete;
    TapeView& operator=(const TapeView&) = delete;

    // Draws the strip only; the tape has already grown (Machine::DrawTape).
    // What goes where is the strip's plan (form::PlanStrip).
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
