#pragma once

#include <QString>

namespace turing {

// The error box's text: the message, with a period appended when its last
// character has a code above that of the period. A message ending in a period,
// a space, a parenthesis, a comma, a hyphen and the like stays as it is.
QString ErrorText(const QString& message);

}  // namespace turing
