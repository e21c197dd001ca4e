// Draws the window's pictures into the folder given as the first argument:
// arrow.jpg (the head arrow), swoosh.png, logo.png and icon.png; given a
// second folder, also the icon in the icon theme's sizes there, as
// turing-<size>.png, for the desktop entry.
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>

namespace {

// A red arrow pointing up, shaded from light on the left to dark on the
// right, on white. Its tip is in row 5 over columns 19 and 20; the two lowest
// rows lie outside the 42 x 42 control that shows it.
QImage Arrow() {
    QImage image(42, 44, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF outline{{20.0, 5.0},  {35.0, 22.0}, {26.5, 22.0}, {26.5, 40.5},
                            {13.5, 40.5}, {13.5, 22.0}, {5.0, 22.0}};
    QLinearGradient shade(5, 0, 35, 0);
    shade.setColorAt(0.0, QColor(255, 140, 130));
    shade.setColorAt(0.45, QColor(225, 30, 25));
    shade.setColorAt(1.0, QColor(120, 0, 0));
    painter.setPen(QPen(QColor(110, 0, 0), 1.0));
    painter.setBrush(shade);
    painter.drawPolygon(outline);
    // A highlight along the left flank gives the arrow its relief.
    painter.setPen(QPen(QColor(255, 200, 190), 1.0));
    painter.drawLine(QPointF(19.0, 8.0), QPointF(8.5, 20.5));
    painter.drawLine(QPointF(15.0, 23.5), QPointF(15.0, 39.0));
    return image;
}

// A thin red wedge with a black outline rising from the lower left to the
// upper right, on white; the last column and row stay white.
QImage Swoosh() {
    QImage image(267, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath wedge({3.0, 46.0});
    wedge.quadTo({170.0, 46.0}, {264.0, 14.0});
    wedge.lineTo({264.0, 2.0});
    wedge.quadTo({160.0, 40.0}, {3.0, 46.0});
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(QColor(214, 24, 24));
    painter.drawPath(wedge);
    return image;
}

// The logo on black: a short row of tape cells under a head mark, and the
// name. Black is left out when it is shown, so nothing else in it is black.
QImage Logo() {
    QImage image(447, 72, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QColor cellFill(250, 246, 150);
    const QColor ink(16, 40, 140);
    for (int cell = 0; cell < 4; ++cell) {
        const QRect box(8 + cell * 22, 26, 20, 30);
        painter.fillRect(box, cellFill);
        painter.setPen(ink);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(214, 24, 24));
    painter.drawPolygon(QPolygonF{{41.0, 4.0}, {53.0, 4.0}, {47.0, 20.0}});

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(true);
    name.setPixelSize(34);
    painter.setFont(name);
    painter.setPen(ink);
    painter.drawText(QRect(104, 0, 343, 72), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Turing machine"));
    return image;
}

// The application icon: three tape cells and a red arrow under the middle
// one, in the 16 colours of the classic palette on a transparent ground. Drawn
// on a 32-pixel grid; other sizes scale it, smoothed, with outlines that stay
// one pixel in 32.
QImage Icon(int size = 32) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (size != 32) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        painter.translate(0.5, 0.5);  // a one-pixel line on the grid covers its pixel
    }
    for (int cell = 0; cell < 3; ++cell) {
        const QRect box(1 + cell * 10, 2, 10, 12);
        painter.fillRect(box, cell == 1 ? QColor(255, 255, 0) : QColor(255, 255, 255));
        painter.setPen(Qt::black);
        painter.drawRect(box);
    }
    painter.setPen(QColor(128, 0, 0));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(QPolygon{{16, 16}, {23, 23}, {19, 23}, {19, 30}, {13, 30}, {13, 23}, {9, 23}});
    return image;
}

bool Save(const QImage& image, const QDir& folder, const char* name, int quality = -1) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (image.save(path, nullptr, quality)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <pictures folder> [<icon sizes folder>]\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool saved = Save(Arrow(), folder, "arrow.jpg", 85) && Save(Swoosh(), folder, "swoosh.png") &&
                 Save(Logo(), folder, "logo.png") && Save(Icon(), folder, "icon.png");
    if (argc == 3) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            saved = saved && Save(Icon(size), icons, qPrintable(QStringLiteral("turing-%1.png").arg(size)));
        }
    }
    return saved ? 0 : 1;
}
