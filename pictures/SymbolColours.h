#pragma once

#include <cstdint>

namespace turing::pictures {

inline constexpr uint32_t kBlankColour = 0xFFFFFF;
inline constexpr uint32_t kHeadColour = 0xFF0000;

// The colour of a tape symbol, the same in every picture: the blank white,
// "1" dark and "0" light as busy-beaver pictures draw them, every other byte
// a hue of its own away from the head's red.
uint32_t SymbolColour(char symbol);

}  // namespace turing::pictures
