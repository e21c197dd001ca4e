/*
 * Paints four one-pixel lines in two palette colours, with the style fixed at construction
 * choosing which pair comes first.
 */
#include "ui/Bevel.h"

#include <QPainter>

namespace turing {

Bevel::Bevel(Style style, QWidget* parent) : QWidget(parent), style_(style) {
    // The widget covers its whole rectangle, so clicks must pass to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = style_ == Style::Raised ? light : dark;
    const QColor bottomRight = style_ == Style::Raised ? dark : light;
    const int right = width() - 1;
    const int bottom = height() - 1;

    QPainter painter(this);
    painter.setPen(topLeft);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Drawn second, so the shared top-right and bottom-left corners take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

}  // namespace turing
