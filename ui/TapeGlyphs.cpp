#include "TapeGlyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <stdexcept>

#include "CodePage1251.h"
#include "TapeColours.h"
#include "TapeFont.h"

// Resources of a static library are not registered by themselves.
static void RegisterTapeViewResources() { Q_INIT_RESOURCE(tapeview); }

namespace turing {

namespace {

QImage LoadPicture(const QString& path, QImage::Format format) {
    QImage picture(path);
    if (picture.isNull()) throw std::runtime_error("Missing picture " + path.toStdString());
    return picture.convertToFormat(format);
}

}  // namespace

const TapeGlyphs& TapeGlyphs::Instance() {
    static const TapeGlyphs glyphs;
    return glyphs;
}

TapeGlyphs::TapeGlyphs() {
    RegisterTapeViewResources();
    tile_ = LoadPicture(":/tapeview/cell-tile.png", QImage::Format_RGB32);
    blankMark_ = LoadPicture(":/tapeview/blank-mark.png", QImage::Format_ARGB32_Premultiplied);

    // Two-colour text, like the bitmap dialog font the strip imitates.
    QFont font = TapeFont();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const QRawFont rawFont = QRawFont::fromFont(font);
    const int lineHeight = metrics.height();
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
