#pragma once

#include <QFont>

namespace turing {

// The strip's font: the nearest installed sans-serif with Cyrillic letters to
// the classic 8-point dialog font, an 11-pixel character in a 13-pixel line.
QFont TapeFont();

}  // namespace turing
