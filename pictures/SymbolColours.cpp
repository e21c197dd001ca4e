/*
 * Gives a symbol a colour that depends on its byte alone, so it looks the same in every picture:
 * blank, '1' and '0' have fixed ones, and the rest get a hue at constant saturation and value.
 */
#include "pictures/SymbolColours.h"

#include <cmath>

#include "core/TapeBuffer.h"

namespace turing::pictures {

namespace {

uint32_t FromHsv(double hue, double saturation, double value) {
    const double chroma = value * saturation;
    const double h = hue / 60.0;
    const double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    // Raises all channels so that the strongest equals `value`: 0.85 becomes 217.
    const double m = value - chroma;
    auto channel = [m](double c) { return static_cast<uint32_t>(std::lround((c + m) * 255)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

uint32_t SymbolColour(char symbol) {
    if (symbol == kBlank) return kBlankColour;
    if (symbol == '1') return 0x202020;
    if (symbol == '0') return 0xC4C4C4;
    // Golden-ratio steps around the wheel keep neighbouring bytes far apart;
    // hues 0..40 and 320..360 stay free for the head.
    const double turn = std::fmod(static_cast<unsigned char>(symbol) * 0.6180339887498949, 1.0);
    // `turn` is below 1, so hues stay between 40 and 320: 'A', byte 65, has turn 0.172 and hue 88.
    return FromHsv(40 + turn * 280, 0.65, 0.85);
}

}  // namespace turing::pictures
