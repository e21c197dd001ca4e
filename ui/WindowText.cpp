/*
 * Decodes text one byte to one character through the code page table.
 */
#include "ui/WindowText.h"

#include "ui/CodePage1251.h"

namespace turing {

QString WindowText(std::string_view bytes) {
    const CodePageTable& codePage = CodePage1251();
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Where char is signed, byte 0xC0 is -64; the cast turns it into index 192.
    for (const char byte : bytes) text += codePage[static_cast<unsigned char>(byte)];
    return text;
}

}  // namespace turing
