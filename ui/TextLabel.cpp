/*
 * Keeps the label's width equal to its caption's advance in the current font, at a fixed height,
 * by refitting after each caption set through setCaption and each font change.
 */
#include "ui/TextLabel.h"

#include <QEvent>

namespace turing {

TextLabel::TextLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCaption(caption);
}

void TextLabel::setCaption(const QString& caption) {
    setText(caption);
    fitToCaption();
}

void TextLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The old width was measured with the previous font and could cut the caption off.
    if (event->type() == QEvent::FontChange) fitToCaption();
}

void TextLabel::fitToCaption() { resize(fontMetrics().horizontalAdvance(text()), kLineHeight); }

}  // namespace turing
