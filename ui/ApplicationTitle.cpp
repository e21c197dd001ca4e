/*
 * Derives a display name from a path by string cuts alone, without touching the file system.
 */
#include "ui/ApplicationTitle.h"

#include <algorithm>

namespace turing {

QString ApplicationTitle(const QString& executablePath) {
    const qsizetype folderEnd = std::max(executablePath.lastIndexOf(u'\\'), executablePath.lastIndexOf(u'/'));
    // With no separator folderEnd is -1, so mid(0) keeps the whole string.
    QString name = executablePath.mid(folderEnd + 1);
    const qsizetype period = name.indexOf(u'.');
    if (period >= 0) name.truncate(period);
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace turing
