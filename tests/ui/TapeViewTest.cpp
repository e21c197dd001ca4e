#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>
#include <string>
#include <vector>

#include "form/StripPlan.h"
#include "ui/CodePage1251.h"
#include "ui/TapeFont.h"
#include "ui/TapeGlyphs.h"
#include "ui/TapeView.h"

using turing::TapeBuffer;
using turing::TapeView;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kTileInside = qRgb(248, 248, 128);
const QRgb kTextBackground = qRgb(255, 255, 136);
const QRgb kBlack = qRgb(0, 0, 0);

// 60 cells: offset k holds kSixty[k].
const std::string kSixty = "0abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVW";

QRgb Tile(int column, int row) {
    if (row == 0 || (column == 0 && row <= 14)) return kSilver;
    if (row == 15 || column == 15) return kGrey;
    return kTileInside;
}

// The blank mark's black pixels, (column, row) within its 16 x 16 picture.
bool CaretPixel(int column, int row) {
    switch (row) {
    case 2:
    case 3: return column == 8;
    case 4:
    case 5:
    case 6: return column == 7 || column == 9;
    case 7:
    case 8:
    case 9: return column == 6 || column == 10;
    case 10:
    case 11: return column == 5 || column == 11;
    case 12: return (column >= 4 && column <= 6) || (column >= 10 && column <= 12);
    default: return false;
    }
}

std::string Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage Draw(const TapeBuffer& tape, int32_t index, int shift) {
    TapeView view;
    view.draw(tape, index, shift);
    return view.image();
}

// Width of the text box that starts at (left + 3, 7), read off its top row.
int BoxWidth(const QImage& image, int left) {
    int width = 0;
    while (left + 3 + width < image.width() && image.pixel(left + 3 + width, 7) == kTextBackground) ++width;
    return width;
}

bool HasDarkPixel(const QImage& image, int x0, int y0, int width, int height) {
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            if (qGray(image.pixel(x, y)) < 64) return true;
    return false;
}

// How many separate shapes the dark pixels form, neighbours across corners joined.
int DarkShapes(const QImage& image) {
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    const auto dark = [&](int x, int y) { return image.valid(x, y) && qGray(image.pixel(x, y)) < 64; };
    const auto cell = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x);
    };
    int shapes = 0;
    for (int y0 = 0; y0 < image.height(); ++y0) {
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (!dark(x0, y0) || seen[cell(x0, y0)]) continue;
            ++shapes;
            std::vector<QPoint> todo{{x0, y0}};
            seen[cell(x0, y0)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (!dark(x, y) || seen[cell(x, y)]) continue;
                        seen[cell(x, y)] = true;
                        todo.push_back({x, y});
                    }
            }
        }
    }
    return shapes;
}

QImage BoxOf(const QImage& image, int left) { return image.copy(left + 3, 7, BoxWidth(image, left), 13); }

}  // namespace

TEST(TapeViewTest, NewStripIsWhiteAndOfFixedSizeAndFormat) {
    TapeView view;
    const QImage& image = view.image();
    ASSERT_EQ(image.size(), QSize(529, 25));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 529; ++x) ASSERT_EQ(image.pixel(x, y), kWhite) << x << "," << y;
}

TEST(TapeViewTest, RowsAboveAndBelowTheTilesStayWhiteAtEveryShift) {
    const TapeBuffer tape(kSixty);
    for (int shift : {-16, -8, 0, 8, 16}) {
        const QImage image = Draw(tape, 0, shift);
        for (int y : {0, 1, 2, 3, 4, 21, 22, 23, 24})
            for (int x = 0; x < 529; ++x)
                ASSERT_EQ(image.pixel(x, y), kWhite) << "shift " << shift << " at " << x << "," << y;
    }
}

TEST(TapeViewTest, TilesCarryTheirBevelAndInsideColours) {
    const TapeBuffer tape(kSixty);
    const QImage image = Draw(tape, 0, 0);
    // Display cell 0 carries no character: the whole tile shows.
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            ASSERT_EQ(image.pixel(column, 5 + row), Tile(column, row)) << column << "," << row;
    // Display cell 2, the head cell, carries a letter: its bevel and the margins left of and above the box show.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(image.pixel(32 + i, 5), kSilver);
        EXPECT_EQ(image.pixel(32, 5 + i), i < 15 ? kSilver : kGrey);
        EXPECT_EQ(image.pixel(32 + i, 20), kGrey);
        EXPECT_EQ(image.pixel(47, 5 + i), i == 0 ? kSilver : kGrey);
    }
    for (int row = 1; row < 15; ++row) {
        EXPECT_EQ(image.pixel(33, 5 + row), kTileInside);
        EXPECT_EQ(image.pixel(34, 5 + row), kTileInside);
    }
    for (int column = 1; column < 15; ++column) EXPECT_EQ(image.pixel(32 + column, 6), kTileInside);
    // The strip ends inside display cell 33 (x = 528 is its left bevel); cell 34 reaches it only at shift 16.
    const QImage shifted = Draw(tape, 0, 16);
    for (const QImage* strip : {&image, &shifted}) {
        for (int row = 0; row < 15; ++row) EXPECT_EQ(strip->pixel(528, 5 + row), kSilver);
        EXPECT_EQ(strip->pixel(528, 20), kGrey);
    }
}

TEST(TapeViewTest, BlankShowsTheCaretOneRowBelowTheTileTopAndNoTextBox) {
    std::string text = kSixty;
    text[3] = '^';  // display cell 3 at index 0
    const QImage image = Draw(TapeBuffer(text), 0, 0);
    const int left = 48;
    int black = 0;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const QRgb expected = CaretPixel(column, row - 1) ? kBlack : Tile(column, row);
            ASSERT_EQ(image.pixel(left + column, 5 + row), expected) << column << "," << row;
            black += expected == kBlack;
        }
    }
    EXPECT_EQ(black, 24);
}

TEST(TapeViewTest, LetterAndSpaceGetAnOpaqueBoxOfTextBackground) {
    std::string text = kSixty;
    text[3] = ' ';
    text[4] = 'H';
    const QImage image = Draw(TapeBuffer(text), 0, 0);

    // The space: an empty box, 13 rows from y = 7, from x = left + 3, framed by the tile's inside.
    const int space = 48;
    const int spaceWidth = BoxWidth(image, space);
    ASSERT_GT(spaceWidth, 0);
    ASSERT_LT(spaceWidth, 8);
    for (int y = 7; y < 20; ++y) {
        for (int x = space + 3; x < space + 3 + spaceWidth; ++x)
            ASSERT_EQ(image.pixel(x, y), kTextBackground) << x << "," << y;
        EXPECT_EQ(image.pixel(space + 2, y), kTileInside);
        EXPECT_EQ(image.pixel(space + 3 + spaceWidth, y), kTileInside);
    }
    for (int x = space + 1; x < space + 15; ++x) EXPECT_EQ(image.pixel(x, 6), kTileInside);

    // The letter: the box's top and bottom rows are background, the glyph is dark, nothing is left of the box.
    const int letter = 64;
    const int letterWidth = BoxWidth(image, letter);
    ASSERT_GT(letterWidth, spaceWidth);
    for (int x = letter + 3; x < letter + 3 + letterWidth; ++x) {
        EXPECT_EQ(image.pixel(x, 7), kTextBackground);
        EXPECT_EQ(image.pixel(x, 19), kTextBackground);
    }
    EXPECT_EQ(image.pixel(letter + 2, 12), kTileInside);
    EXPECT_TRUE(HasDarkPixel(image, letter + 3, 7, letterWidth, 13));
}

TEST(TapeViewTest, CodePage1251BytesShowTheirLetters) {
    const QImage question = BoxOf(Draw(TapeBuffer("01?"), 0, 0), 16);
    for (const QString& letter : {QStringLiteral("А"), QStringLiteral("Ж"), QStringLiteral("я"), QStringLiteral("№")}) {
        const std::string byte = Cp1251(letter);
        ASSERT_EQ(byte.size(), 1u);
        ASSERT_GE(static_cast<unsigned char>(byte[0]), 0x80);
        const QImage image = Draw(TapeBuffer("0" + byte), 0, 0);
        const int width = BoxWidth(image, 16);
        ASSERT_GT(width, 0) << letter.toStdString();
        EXPECT_TRUE(HasDarkPixel(image, 19, 7, width, 13)) << letter.toStdString();
        EXPECT_NE(BoxOf(image, 16), question) << letter.toStdString() << " drawn as an unconvertible byte";
    }
}

TEST(TapeViewTest, ControlAndUnassignedBytesStillGetABox) {
    for (const int byte : {0x00, 0x01, 0x09, 0x0A, 0x7F, 0x98, 0xAD}) {
        const QImage image = Draw(TapeBuffer(std::string{'0', static_cast<char>(byte)}), 0, 0);
        EXPECT_GT(BoxWidth(image, 16), 0) << "byte " << byte;
        EXPECT_EQ(image.pixel(19, 19), kTextBackground) << "byte " << byte;
    }
}

TEST(TapeViewTest, CellsPastEitherEndOfTheTapeDrawAsBlanks) {
    const QImage allBlank = Draw(TapeBuffer(std::string(60, '^')), 0, 0);
    EXPECT_EQ(Draw(TapeBuffer(), 0, 0), allBlank);
    EXPECT_EQ(Draw(TapeBuffer(kSixty), INT32_MAX, 0), allBlank);
    EXPECT_EQ(Draw(TapeBuffer(kSixty), INT32_MIN, 0), allBlank);
    EXPECT_EQ(Draw(TapeBuffer(kSixty), -50, 0), allBlank);

    // A short tape: offsets 1 and 2 are drawn, display cells 3 onwards are blanks.
    const QImage shortTape = Draw(TapeBuffer("xyz"), 0, 0);
    EXPECT_EQ(shortTape.copy(48, 0, 529 - 48, 25), allBlank.copy(48, 0, 529 - 48, 25));
    EXPECT_NE(shortTape.copy(16, 0, 32, 25), allBlank.copy(16, 0, 32, 25));
}

// Every cell moves left by the shift: the picture is the unshifted one translated.
TEST(TapeViewTest, ShiftMovesEveryCellByItsPixels) {
    std::string text = kSixty;
    text[5] = '^';
    text[6] = ' ';
    const TapeBuffer tape(text);
    const QImage still = Draw(tape, 7, 0);
    for (int shift : {8, 16, -8, -16}) {
        const QImage moved = Draw(tape, 7, shift);
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 529; ++x) {
                const int source = x + shift;
                if (source >= 529) continue;  // newly uncovered on the right
                const QRgb expected = source < 0 ? kWhite : still.pixel(source, y);
                ASSERT_EQ(moved.pixel(x, y), expected) << "shift " << shift << " at " << x << "," << y;
            }
        }
    }
    // At -16 the empty tile of display cell 0 lies at x = 16..31 and cell 1 starts at x = 32.
    const QImage right = Draw(tape, 7, -16);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) ASSERT_EQ(right.pixel(16 + column, 5 + row), Tile(column, row));
    EXPECT_EQ(right.pixel(32, 5), kSilver);
    EXPECT_EQ(right.pixel(35, 7), kTextBackground);
    // At 16 display cell 1 lies at x = 0..15.
    const QImage left = Draw(tape, 7, 16);
    for (int row = 0; row < 15; ++row) EXPECT_EQ(left.pixel(0, 5 + row), kSilver);
    EXPECT_EQ(BoxOf(left, 0), BoxOf(still, 16));
}

TEST(TapeViewTest, SlidingAWholeCellMatchesTheNextIndexBeyondTheFirstTwoCells) {
    // Wide and narrow characters, blanks and a space, so that boxes overlap their neighbours.
    const TapeBuffer tape(Cp1251(QStringLiteral("^ЖШWi ^^Mm1Щ‰—lI^ЮжAbc de^fgЫЭЪ0123456789^^ABCDEFGHIJ^klmn")));
    const int32_t d = 3;
    const struct {
        int shift;
        int32_t stillIndex;
    } cases[] = {{16, d + 1}, {-16, d - 1}};
    for (const auto& c : cases) {
        const QImage sliding = Draw(tape, d, c.shift);
        const QImage still = Draw(tape, c.stillIndex, 0);
        EXPECT_EQ(sliding.copy(32, 0, 529 - 32, 25), still.copy(32, 0, 529 - 32, 25)) << "shift " << c.shift;
    }
    // Moving to a higher index, the cell at x = 0..15 loses its character.
    EXPECT_NE(Draw(tape, d, 16).copy(0, 0, 16, 25), Draw(tape, d + 1, 0).copy(0, 0, 16, 25));
}

TEST(TapeViewTest, EachDrawingReplacesThePreviousOne) {
    TapeView view;
    // The first picture covers columns 0..15, which the second leaves white.
    view.draw(TapeBuffer(Cp1251(QStringLiteral("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"))), 0, 16);
    view.draw(TapeBuffer(kSixty), 2, -16);
    EXPECT_EQ(view.image(), Draw(TapeBuffer(kSixty), 2, -16));
}

// Today's strip, pixel for pixel, as the window has always drawn it at scale 1.
TEST(TapeViewTest, ScaleOneDrawsTheRecordedPicture) {
    const QImage recorded(QStringLiteral(TAPEVIEW_FIXTURES "/strip-scale1.png"));
    ASSERT_FALSE(recorded.isNull());
    const QImage drawn = Draw(TapeBuffer(Cp1251(QStringLiteral("^^Tape 1011+7 Машина Тьюринга^^ЖЁё№"))), 0, 0);
    EXPECT_EQ(drawn.devicePixelRatio(), 1.0);
    EXPECT_EQ(drawn, recorded.convertToFormat(QImage::Format_RGB32));
}

// Bevels as (top, left, bottom, right) widths of the tile whose device left
// edge is `left`, read along its middle row and column.
struct Bevel {
    int top, left, bottom, right;
    bool operator==(const Bevel&) const = default;
};

Bevel BevelAt(const QImage& image, int left, int top, int size) {
    const auto run = [&](int x, int y, int dx, int dy, QRgb colour) {
        int n = 0;
        while (image.pixel(x + n * dx, y + n * dy) == colour) ++n;
        return n;
    };
    const int middle = size / 2;
    return {run(left + middle, top, 0, 1, kSilver), run(left, top + middle, 1, 0, kSilver),
            run(left + middle, top + size - 1, 0, -1, kGrey), run(left + size - 1, top + middle, -1, 0, kGrey)};
}

TEST(TapeViewTest, ScaledStripHasEvenStrokesAtEveryCellAndTheScaledGeometry) {
    std::string text = kSixty;
    text[1] = '^';
    const TapeBuffer tape(text);
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE(scale);
        TapeView view(scale);
        view.draw(tape, 0, 0);
        const QImage& image = view.image();
        EXPECT_EQ(image.devicePixelRatio(), scale);
        EXPECT_EQ(image.size(), QSize(qRound(529 * scale), qRound(25 * scale)));

        // Every whole tile: bevels of one width on all four sides, the same in every cell.
        const int size = qRound(16 * scale);
        const int stroke = qMax(1, qRound(scale));
        const int top = qRound(5 * scale);
        for (int k = 0; qRound(16 * k * scale) + size <= image.width(); ++k) {
            ASSERT_EQ(BevelAt(image, qRound(16 * k * scale), top, size), (Bevel{stroke, stroke, stroke, stroke}))
                << "cell " << k;
        }
        EXPECT_EQ(image.pixel(size / 2, qRound(4 * scale) - 1), kWhite);  // above the tiles

        // The blank mark of display cell 1, one unbroken shape, and the letter
        // of display cell 2 where the geometry puts them.
        EXPECT_EQ(DarkShapes(image.copy(size, qRound(6 * scale), size, size)), 1);
        const int textLeft = qRound(35 * scale);
        EXPECT_EQ(image.pixel(textLeft, qRound(7 * scale)), kTextBackground);
        EXPECT_EQ(image.pixel(textLeft - 1, qRound(7 * scale)), kTileInside);
        EXPECT_TRUE(HasDarkPixel(image, textLeft, qRound(7 * scale), qRound(6 * scale), qRound(12 * scale)));

        // A whole-cell shift is the next index, beyond the first two cells, as at scale 1.
        TapeView shifted(scale);
        shifted.draw(tape, 3, 16);
        TapeView next(scale);
        next.draw(tape, 4, 0);
        EXPECT_EQ(shifted.image().copy(2 * size, 0, image.width() - 2 * size, image.height()),
                  next.image().copy(2 * size, 0, image.width() - 2 * size, image.height()));
    }
}

// The strip's plan leaves out a cell whose left lies kBoxReach or more left of
// the strip, which is safe only while no box, drawn kBoxLeft into its cell,
// reaches further.
TEST(TapeViewTest, EveryBoxStaysWithinThePlansReachAtEveryScale) {
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const int reach = qRound((turing::form::kBoxReach - turing::form::kBoxLeft) * scale);
        EXPECT_LE(turing::TapeGlyphs::ForScale(scale).widestBox(), reach) << "scale " << scale;
    }
}

TEST(TapeFontTest, MissingFontsAreNamedWithThePackageToInstall) {
    const struct {
        QStringList installed;
        bool notice;
    } cases[] = {
        {{"DejaVu Sans", "Noto Sans"}, false},
        {{"Liberation Sans"}, false},
        {{"dejavu sans"}, false},
        {{"DejaVu Sans Mono", "Liberation Serif", "Noto Sans"}, true},
        {{}, true},
    };
    for (const auto& c : cases) {
        const QString notice = turing::MissingFontNotice(c.installed);
        EXPECT_EQ(!notice.isEmpty(), c.notice) << c.installed.join(", ").toStdString();
        if (c.notice) {
            EXPECT_TRUE(notice.contains("fonts-dejavu-core"));
        }
    }
}

// The window's table is the file format's; the toolkit's own decoder must agree.
TEST(CodePage1251Test, ToolkitDecoderAgreesOnEveryByte) {
    QStringDecoder decoder("windows-1251");
    ASSERT_TRUE(decoder.isValid());
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    const QString decoded = decoder.decode(bytes);
    ASSERT_EQ(decoded.size(), 256);
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned: each decoder has its own stand-in
        EXPECT_EQ(turing::CodePage1251()[static_cast<std::size_t>(b)], decoded[b]) << "byte " << b;
    }
    const auto& table = turing::CodePage1251();
    EXPECT_EQ(table[0x41], QChar(u'A'));
    EXPECT_EQ(table[0x5E], QChar(u'^'));
    EXPECT_EQ(table[0xC0], QChar(u'\u0410'));
    EXPECT_EQ(table[0xFF], QChar(u'\u044F'));
    EXPECT_EQ(table[0xA8], QChar(u'\u0401'));
    EXPECT_EQ(table[0xB9], QChar(u'\u2116'));
    EXPECT_EQ(table[0x88], QChar(u'\u20AC'));
    EXPECT_EQ(table[0x98], QChar(QChar::ReplacementCharacter));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A dark desktop: near-white text. The strip's characters must stay dark
    // on their light boxes all the same, which the text checks above see.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    QGuiApplication::setPalette(dark);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
