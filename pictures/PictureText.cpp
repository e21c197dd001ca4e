/*
 * Draws text one glyph pixel at a time through Picture::fill, so text that runs over the picture's
 * edge is cut off there.
 */
#include "pictures/PictureText.h"

#include "pictures/PictureFont.h"

namespace turing::pictures {

int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * PictureFont::kWidth; }

void DrawText(Picture& picture, int x, int y, std::string_view text, uint32_t colour) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below.
        const auto byte = static_cast<unsigned char>(c);
        // Lower bytes draw nothing but still advance x, in step with TextWidth.
        if (byte >= PictureFont::kFirst) {
            const uint8_t* glyph = PictureFont::kGlyphs[byte - PictureFont::kFirst];
            for (int row = 0; row < PictureFont::kHeight; ++row)
                for (int column = 0; column < PictureFont::kWidth; ++column)
                    if (glyph[row] & (1 << (PictureFont::kWidth - 1 - column)))
                        picture.fill(x + column, y + row, 1, 1, colour);
        }
        x += PictureFont::kWidth;
    }
}

}  // namespace turing::pictures
