#pragma once

#include <QString>

namespace turing {

// The application title from the executable's full path: the file name
// without its folder (after the last "\" or "/"), cut before its first period,
// every character after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

}  // namespace turing
