#pragma once

#include <QColor>

namespace turing {

// The light yellow behind each character; a shade off the tile's own inside.
inline const QColor kTextBackground{255, 255, 136};
// The characters, on their fixed light yellow: the classic window-text black,
// not the desktop's colour, which may be near-white.
inline const QColor kTextColour{0, 0, 0};

}  // namespace turing
