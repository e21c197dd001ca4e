/*
 * Compares only the last character's code, after ruling out an empty message, which has no last
 * character.
 */
#include "ui/ErrorText.h"

namespace turing {

QString ErrorText(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.') return message;
    return message + u'.';
}

}  // namespace turing
