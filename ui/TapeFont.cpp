#include "TapeFont.h"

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

bool HasCyrillic(const QFont& font) {
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic);
}

QFont AtPixelSize(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont TapeFont() {
    QFont systemSans;
    systemSans.setStyleHint(QFont::SansSerif);
    systemSans.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());

    // Preferred families first; the system's own sans-serif is the last resort.
    QList<QFont> candidates{QFont("DejaVu Sans"), QFont("Liberation Sans"), QFont("Arial"), systemSans};
    for (QFont& font : candidates) {
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(QFont::Normal);
        font.setStyle(QFont::StyleNormal);
    }

    // Closest line height wins; among equals, the earlier family and the
    // pixel size nearer the character height.
    QFont best = AtPixelSize(candidates.back(), kCharacterHeight);
    int bestScore = std::numeric_limits<int>::max();
    for (const QFont& family : candidates) {
        const bool installed = QFontInfo(family).family() == family.family();
        if (!installed && &family != &candidates.back()) continue;
        if (!HasCyrillic(family) && &family != &candidates.back()) continue;
        for (int pixelSize = kCharacterHeight - 2; pixelSize <= kCharacterHeight + 2; ++pixelSize) {
            const QFont font = AtPixelSize(family, pixelSize);
            const int score = 10 * std::abs(QFontMetrics(font).height() - kLineHeight)
                              + std::abs(pixelSize - kCharacterHeight);
            if (score < bestScore) {
                bestScore = score;
                best = font;
            }
        }
        if (bestScore == 0) break;
    }
    return best;
}

}  // namespace turing
