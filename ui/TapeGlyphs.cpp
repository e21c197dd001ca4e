#include "ui/TapeGlyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <map>
#include <memory>
#include <stdexcept>

#include "ui/CodePage1251.h"
#include "ui/TapeColours.h"
#include "ui/TapeFont.h"

// Resources of a static library are not registered by themselves.
static void RegisterTapeViewResources() { Q_INIT_RESOURCE(tapeview); }

namespace turing {

namespace {

constexpr int kPictureSize = 16;

QImage LoadPicture(const QString& path, QImage::Format format) {
    QImage picture(path);
    if (picture.isNull()) throw std::runtime_error("Missing picture " + path.toStdString());
    return picture.convertToFormat(format);
}

// A one-pixel line of the pictures, drawn this many device pixels wide.
int StrokeWidth(qreal scale) { return qMax(1, qRound(scale)); }

// The tile's geometry at `scale`: silver along the top and left, grey along
// the bottom and right, the bevels `stroke` wide, the light yellow inside.
QImage ScaledTile(const QImage& tile, qreal scale) {
    const int size = qRound(kPictureSize * scale);
    const int stroke = StrokeWidth(scale);
    const QColor silver = tile.pixelColor(0, 0);
    const QColor grey = tile.pixelColor(kPictureSize - 1, kPictureSize - 1);
    QImage scaled(size, size, QImage::Format_RGB32);
    scaled.fill(tile.pixelColor(kPictureSize / 2, kPictureSize / 2));
    QPainter painter(&scaled);
    painter.fillRect(0, 0, size, stroke, silver);
    painter.fillRect(0, 0, stroke, size - stroke, silver);
    painter.fillRect(0, size - stroke, size, stroke, grey);
    painter.fillRect(size - stroke, stroke, stroke, size - stroke, grey);
    return scaled;
}

// The mark's pixels joined by stroke-wide lines between neighbours, through
// their scaled centres, so the shape stays one unbroken line at any scale.
QImage ScaledMark(const QImage& mark, qreal scale) {
    const int size = qRound(kPictureSize * scale);
    QImage scaled(size, size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    const auto set = [&mark](int column, int row) {
        return mark.valid(column, row) && qAlpha(mark.pixel(column, row)) > 0;
    };
    const auto centre = [scale](int column, int row) { return QPointF((column + 0.5) * scale, (row + 0.5) * scale); };
    for (int row = 0; row < kPictureSize; ++row) {
        for (int column = 0; column < kPictureSize; ++column) {
            if (!set(column, row)) continue;
            painter.setPen(QPen(mark.pixelColor(column, row), StrokeWidth(scale), Qt::SolidLine, Qt::SquareCap));
            painter.drawPoint(centre(column, row));
            for (const QPoint next : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(-1, 1)}) {
                if (!set(column + next.x(), row + next.y())) continue;
                // A corner already joined through a side neighbour needs no diagonal.
                const bool diagonal = next.x() != 0 && next.y() != 0;
                if (diagonal && (set(column + next.x(), row) || set(column, row + 1))) continue;
                painter.drawLine(centre(column, row), centre(column + next.x(), row + next.y()));
            }
        }
    }
    return scaled;
}

}  // namespace

const TapeGlyphs& TapeGlyphs::ForScale(qreal scale) {
    static std::map<qreal, std::unique_ptr<const TapeGlyphs>> byScale;
    std::unique_ptr<const TapeGlyphs>& glyphs = byScale[scale];
    if (!glyphs) glyphs.reset(new TapeGlyphs(scale));
    return *glyphs;
}

TapeGlyphs::TapeGlyphs(qreal scale) {
    RegisterTapeViewResources();
    tile_ = LoadPicture(":/tapeview/cell-tile.png", QImage::Format_RGB32);
    blankMark_ = LoadPicture(":/tapeview/blank-mark.png", QImage::Format_ARGB32_Premultiplied);
    if (scale != 1) {
        tile_ = ScaledTile(tile_, scale);
        blankMark_ = ScaledMark(blankMark_, scale);
    }

    // Two-colour text, like the bitmap dialog font the strip imitates.
    QFont font = TapeFont();
    // The box covers the scaled rows of the layout's line, whatever the
    // scaled font's own line height, so it never reaches the tile's bevel.
    const int layoutLineHeight = QFontMetrics(font).height();
    const int lineHeight = qRound((kTextTop + layoutLineHeight) * scale) - qRound(kTextTop * scale);
    font.setPixelSize(qRound(font.pixelSize() * scale));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const QRawFont rawFont = QRawFont::fromFont(font);
    const CodePageTable& characters = CodePage1251();

    // Glyphs go straight from the font's character map, so a control byte or a
    // character the font lacks shows the font's own missing-glyph mark (glyph 0)
    // in a box of that mark's width, as a dialog font shows its default character.
    for (int byte = 0; byte < 256; ++byte) {
        const QChar character = characters[static_cast<std::size_t>(byte)];
        QList<quint32> glyph = rawFont.glyphIndexesForString(QString(character));
        if (glyph.size() != 1) glyph = {0};
        const int advance = qRound(rawFont.advancesForGlyphIndexes(glyph).value(0).x());

        QImage box(qMax(advance, 1), lineHeight, QImage::Format_RGB32);
        box.fill(kTextBackground);
        QGlyphRun run;
        run.setRawFont(rawFont);
        run.setGlyphIndexes(glyph);
        run.setPositions({QPointF(0, metrics.ascent())});
        QPainter painter(&box);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(kTextColour);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.end();

        widestBox_ = qMax(widestBox_, box.width());
        boxes_[static_cast<std::size_t>(byte)] = std::move(box);
    }
}

}  // namespace turing
