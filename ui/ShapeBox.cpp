#include "ui/ShapeBox.h"

#include <QPainter>

namespace turing {

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ShapeBox::paintEvent(QPaintEvent*) {
    // Filled, not stroked: a one-pixel pen on a scaled screen can fall
    // outside the control. The outline is whole device pixels wide.
    const qreal ratio = devicePixelRatioF();
    const qreal outline = qMax<qreal>(1, qRound(ratio)) / ratio;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(QRectF(rect()).adjusted(outline, outline, -outline, -outline), Qt::white);
}

}  // namespace turing
