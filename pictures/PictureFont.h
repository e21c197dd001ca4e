#pragma once

#include <cstdint>

namespace turing::pictures {

// A small fixed-width bitmap font for the text in pictures, one glyph per
// code page 1251 byte from 0x20 up; built into the runner so that pictures
// need no font files and no text library.
struct PictureFont {
    static constexpr int kWidth = 7;
    static constexpr int kHeight = 13;
    static constexpr int kFirst = 0x20;
    // Row by row, top down; bit (kWidth - 1 - x) is pixel x.
    static const uint8_t kGlyphs[256 - kFirst][kHeight];
};

}  // namespace turing::pictures
