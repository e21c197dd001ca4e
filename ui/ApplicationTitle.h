#pragma once

#include <QString>

namespace turing {

// The caption of every error box. It is the program's designed name, not
// taken from the executable: installed as "turing", or under any other
// name, the boxes still read "Turing".
inline const QString kApplicationTitle = QStringLiteral("Turing");

}  // namespace turing
