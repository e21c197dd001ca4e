/*
 * Picks the tape font by measurement: candidate families must be installed and cover Cyrillic,
 * then each is tried at several pixel sizes and scored against a target line and character height.
 * The system's general font joins the list unfiltered, so there is always a candidate. A separate
 * check words the notice for missing fonts.
 */
#include "ui/TapeFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <cstdlib>
#include <limits>

namespace turing {

namespace {

constexpr int kCharacterHeight = 11;
constexpr int kLineHeight = 13;

QFont SansSerif(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

bool InstalledWithCyrillic(const QFont& font) {
    // QFontInfo reports the family really used, so a substitute for a missing font shows up as a
    // different name.
    const QString family = QFontInfo(font).family();
    return family == font.family() && QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

}  // namespace

QFont TapeFont() {
    QList<QFont> families;
    for (const char* name : {"DejaVu Sans", "Liberation Sans", "Arial"}) {
        const QFont font = SansSerif(name);
        if (InstalledWithCyrillic(font)) families.append(font);
    }
    // Whatever the system offers as its sans-serif is the last resort.
    families.append(SansSerif(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()));

    // The closest line height wins; among equals, the earlier family and the
    // pixel size nearer the character height.
    QFont best;
    int bestScore = std::numeric_limits<int>::max();
    for (const QFont& family : families) {
        for (int pixelSize = kCharacterHeight - 2; pixelSize <= kCharacterHeight + 2; ++pixelSize) {
            QFont font = family;
            font.setPixelSize(pixelSize);
            // A line height off by one costs 10, more than the size term's maximum of 2: size 10
            // with height 13 scores 1 and beats size 11 with height 12, which scores 10.
            const int score =
                10 * std::abs(QFontMetrics(font).height() - kLineHeight) + std::abs(pixelSize - kCharacterHeight);
            if (score < bestScore) {
                bestScore = score;
                best = font;
            }
        }
        // Zero cannot be beaten, so later families need no measuring.
        if (bestScore == 0) break;
    }
    return best;
}

QString MissingFontNotice(const QStringList& installedFamilies) {
    // Either font is enough; Arial does not count, though TapeFont accepts it.
    for (const char* family : {"DejaVu Sans", "Liberation Sans"}) {
        if (installedFamilies.contains(QLatin1String(family), Qt::CaseInsensitive)) return {};
    }
    return QStringLiteral(
        "turing: neither DejaVu Sans nor Liberation Sans is installed, so the tape strip falls back to a "
        "font whose letters may be unreadable.\n"
        "Install the package fonts-dejavu-core (or fonts-liberation).\n");
}

}  // namespace turing
