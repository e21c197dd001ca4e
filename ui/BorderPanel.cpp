/*
 * Paints a panel in two layers: its own background and bevel beneath the children, and a separate
 * child widget with the sunken edge above them. Resizing the panel stretches that widget to match,
 * and each added child raises it again.
 */
#include "ui/BorderPanel.h"

#include <qdrawutil.h>
#include <QChildEvent>
#include <QPainter>

namespace turing {

namespace {

// The client edge, painted over the panel's children.
class ClientEdge : public QWidget {
public:
    explicit ClientEdge(QWidget* panel) : QWidget(panel) {
        // The edge spans the whole panel, so mouse events must pass through it to the children.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), true);
    }
};

}  // namespace

BorderPanel::BorderPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // Constructing the edge already sends this panel a child event while edge_ is still null,
    // which is why childEvent tests it.
    edge_ = new ClientEdge(this);
}

void BorderPanel::paintEvent(QPaintEvent*) {
    const QRect client = rect().adjusted(kEdge, kEdge, -kEdge - 1, -kEdge - 1);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(client.topLeft(), client.topRight());
    painter.drawLine(client.topLeft(), client.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(client.topRight(), client.bottomRight());
    painter.drawLine(client.bottomLeft(), client.bottomRight());
}

void BorderPanel::resizeEvent(QResizeEvent*) { edge_->setGeometry(rect()); }

void BorderPanel::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // Every child added later goes under the edge.
    if (event->added() && edge_ && event->child() != edge_) edge_->raise();
}

}  // namespace turing
