/*
 * Paints clipped rectangles straight into the pixel array; an outline is four such fills, so it is
 * clipped the same way, while colours mix channel by channel.
 */
#include "pictures/Picture.h"

#include <algorithm>

namespace turing::pictures {

void Picture::fill(int x, int y, int w, int h, uint32_t colour) {
    // at() checks no bounds, so this clipping keeps the indices in range; a negative w or h leaves
    // the loop empty.
    const int left = std::max(x, 0);
    const int right = std::min(x + w, width);
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        for (int column = left; column < right; ++column) at(column, row) = colour;
}

void Picture::outline(int x, int y, int w, int h, int thickness, uint32_t colour) {
    fill(x, y, w, thickness, colour);
    fill(x, y + h - thickness, w, thickness, colour);
    fill(x, y, thickness, h, colour);
    fill(x + w - thickness, y, thickness, h, colour);
}

uint32_t MixColours(uint32_t a, uint32_t b, int share) {
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        // The weights sum to 256 and 128 rounds: 0 mixed with 255 at share 128 gives 32768 >> 8 =
        // 128.
        mixed |= static_cast<uint32_t>((ca * (256 - share) + cb * share + 128) >> 8) << shift;
    }
    return mixed;
}

}  // namespace turing::pictures
