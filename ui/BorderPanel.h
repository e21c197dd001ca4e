#pragma once

#include <QPoint>
#include <QWidget>

namespace turing {

// A panel with a sunken two-pixel client edge and, just inside it, a
// one-pixel raised bevel. Its children are placed in its client area, the
// area inside the edge (clientOrigin()), and the edge stays over them, so a
// child reaching past the client area is cut off at the edge.
class BorderPanel : public QWidget {
public:
    static constexpr int kEdge = 2;

    explicit BorderPanel(QWidget* parent);

    static QPoint clientOrigin() { return {kEdge, kEdge}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QWidget* edge_ = nullptr;  // set once the constructor has made it
};

}  // namespace turing
