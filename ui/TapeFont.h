#pragma once

#include <QFont>
#include <QStringList>

namespace turing {

// The strip's font: the nearest installed sans-serif with Cyrillic letters to
// the classic 8-point dialog font, an 11-pixel character in a 13-pixel line.
QFont TapeFont();

// What to tell the user when neither font the strip is made for is among
// `installedFamilies`, naming the package to install; empty when one is.
QString MissingFontNotice(const QStringList& installedFamilies);

}  // namespace turing
