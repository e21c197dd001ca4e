// Writes the strip's 256 character boxes, exactly as the window draws them
// at scale 1, into one picture for the page: a 16 x 16 grid of cells of the
// widest box's width, byte b at column b % 16, row b / 16, each box at its
// cell's top-left corner; and the boxes' widths as a JSON array.
//   glyph-atlas <atlas.png> <widths.json>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/TapeGlyphs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glyph-atlas ATLAS.png WIDTHS.json\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const turing::TapeGlyphs& glyphs = turing::TapeGlyphs::Instance();
    const int cellWidth = glyphs.widestBox();
    const int cellHeight = glyphs.box(0).height();

    QImage atlas(16 * cellWidth, 16 * cellHeight, QImage::Format_RGB32);
    atlas.fill(Qt::white);
    QPainter painter(&atlas);
    QByteArray widths = "[";
    for (int byte = 0; byte < 256; ++byte) {
        const QImage& box = glyphs.box(static_cast<unsigned char>(byte));
        painter.drawImage((byte % 16) * cellWidth, (byte / 16) * cellHeight, box);
        widths += QByteArray::number(box.width()) + (byte < 255 ? "," : "]\n");
    }
    painter.end();

    QFile json(QString::fromLocal8Bit(argv[2]));
    if (!atlas.save(QString::fromLocal8Bit(argv[1])) || !json.open(QIODevice::WriteOnly) || json.write(widths) < 0) {
        std::fprintf(stderr, "glyph-atlas: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
