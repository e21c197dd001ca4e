#pragma once

#include <QWidget>

namespace turing {

// A white rectangle with a one-pixel black outline.
class ShapeBox : public QWidget {
public:
    explicit ShapeBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace turing
