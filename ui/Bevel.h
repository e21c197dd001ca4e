#pragma once

#include <QWidget>

namespace turing {

// A one-pixel box frame along the control's bounds; the inside stays
// transparent. Raised: light top and left, dark right and bottom; lowered:
// the reverse.
class Bevel : public QWidget {
public:
    enum class Style { Lowered, Raised };

    Bevel(Style style, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
};

}  // namespace turing
