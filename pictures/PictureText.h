#pragma once

#include <cstdint>
#include <string_view>

#include "pictures/Picture.h"

namespace turing::pictures {

// Text in pictures, in the built-in font; `text` is code page 1251 bytes.
inline constexpr int kTextHeight = 13;
int TextWidth(std::string_view text);
// Draws with the top-left corner of the first glyph at (x, y).
void DrawText(Picture& picture, int x, int y, std::string_view text, uint32_t colour);

}  // namespace turing::pictures
