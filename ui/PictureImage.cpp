/*
 * Keeps the assigned picture unchanged and paints a derived copy, rebuilt whenever the picture or
 * the transparency changes. Stretching happens only while painting, so switching it needs no
 * rebuild, just a repaint.
 */
#include "ui/PictureImage.h"

#include <QPainter>

namespace turing {

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void PictureImage::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void PictureImage::setTransparent(bool transparent) {
    transparent_ = transparent;
    prepare();
}

void PictureImage::setPicture(const QImage& picture) {
    picture_ = picture;
    prepare();
}

void PictureImage::prepare() {
    if (transparent_ && !picture_.isNull()) {
        // The match is exact and includes alpha, so a shade even slightly off this colour stays
        // visible.
        const QRgb key = picture_.pixel(0, picture_.height() - 1);
        // This format stores one QRgb per pixel, which the cast of the scan line relies on, and
        // has the alpha that clearing needs.
        shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x) {
                if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
            }
        }
    } else {
        shown_ = picture_;
    }
    update();
}

void PictureImage::paintEvent(QPaintEvent*) {
    if (shown_.isNull()) return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), shown_);
    } else {
        painter.drawImage(0, 0, shown_);
    }
}

}  // namespace turing
