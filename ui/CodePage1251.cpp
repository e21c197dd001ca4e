/*
 * Builds the table once, on the first call, and hands out the same instance afterwards.
 */
#include "ui/CodePage1251.h"

#include "programfile/CodePage1251Table.h"

namespace turing {

const CodePageTable& CodePage1251() {
    static const CodePageTable table = [] {
        CodePageTable characters;
        for (std::size_t b = 0; b < characters.size(); ++b) {
            const char32_t c = CodePage1251Character(static_cast<unsigned char>(b));
            // A zero from the lookup marks an unassigned code, except at byte 0, whose character
            // really is U+0000.
            characters[b] = b == 0 || c != 0 ? QChar(static_cast<char16_t>(c)) : QChar(QChar::ReplacementCharacter);
        }
        return characters;
    }();
    return table;
}

}  // namespace turing
