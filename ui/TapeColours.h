#pragma once

#include <QColor>

namespace turing {

// The light yellow behind each character; a shade off the tile's own inside.
inline const QColor kTextBackground{255, 255, 136};

}  // namespace turing
