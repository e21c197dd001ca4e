#pragma once

namespace turing {

inline constexpr char kEndMark = 26;
inline constexpr char kCarriageReturn = 13;
inline constexpr char kLineFeed = 10;

// Gap characters: codes 0 to 32 except the end mark.
inline bool IsGap(char c) { return static_cast<unsigned char>(c) <= 32 && c != kEndMark; }

}  // namespace turing
