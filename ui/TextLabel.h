#pragma once

#include <QLabel>

namespace turing {

// A one-line label that sizes itself to its caption from its left edge and
// paints its background in its parent's colour.
class TextLabel : public QLabel {
public:
    static constexpr int kLineHeight = 13;

    TextLabel(const QString& caption, QWidget* parent);

    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();
};

}  // namespace turing
