#pragma once

#include <QImage>
#include <array>

namespace turing {

// Everything the strip is drawn from, prepared once per process: the cell
// tile and the blank mark from the program's resources, and for every byte
// its character box (advance width by line height, text background colour,
// the character on it). Needs a QGuiApplication for the font.
class TapeGlyphs {
public:
    static const TapeGlyphs& Instance();

    const QImage& tile() const { return tile_; }            // picture 1, opaque
    const QImage& blankMark() const { return blankMark_; }  // picture 0, with alpha
    // Opaque; a byte the font cannot show gets its missing-glyph mark in the box.
    const QImage& box(unsigned char byte) const { return boxes_[byte]; }
    // The widest box, for deciding whether a box can reach the strip.
    int widestBox() const { return widestBox_; }

private:
    TapeGlyphs();

    QImage tile_;
    QImage blankMark_;
    std::array<QImage, 256> boxes_;
    int widestBox_ = 0;
};

}  // namespace turing
