#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace turing::pictures {

// An RGB picture, row by row, 0xRRGGBB per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h, uint32_t background)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), background) {}

    uint32_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // Fills the rectangle, clipped to the picture.
    void fill(int x, int y, int w, int h, uint32_t colour);
    // The outline of the rectangle, `thickness` pixels inside its edge.
    void outline(int x, int y, int w, int h, int thickness, uint32_t colour);
};

// The even mix of two colours, `share` of `b` (0..256) and the rest of `a`.
uint32_t MixColours(uint32_t a, uint32_t b, int share);

}  // namespace turing::pictures
