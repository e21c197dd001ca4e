#include "CodePage1251.h"

#include <QStringDecoder>
#include <iconv.h>
#include <stdexcept>

namespace turing {

namespace {

constexpr char kCodePageName[] = "windows-1251";

}  // namespace

std::optional<CodePageTable> CodePage1251FromQt() {
    QStringDecoder decoder(kCodePageName);
    if (!decoder.isValid()) return std::nullopt;
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    const QString text = decoder.decode(bytes);
    // Every code decodes to one BMP character; anything else means a broken decoder.
    if (decoder.hasError() || text.size() != 256) return std::nullopt;
    CodePageTable table;
    for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = text[b];
    return table;
}

std::optional<CodePageTable> CodePage1251FromIconv() {
    iconv_t cd = iconv_open("UTF-16LE", kCodePageName);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    CodePageTable table;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        const bool converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)
                               && sizeof out - outLeft == 2;
        if (!converted) iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A code the converter rejects (0x98 is unassigned) is shown as undecodable.
        table[static_cast<std::size_t>(b)] =
            converted ? QChar(static_cast<char16_t>(out[0] | (out[1] << 8))) : QChar(QChar::ReplacementCharacter);
    }
    iconv_close(cd);
    return table;
}

const CodePageTable& CodePage1251() {
    static const CodePageTable table = [] {
        if (auto fromQt = CodePage1251FromQt()) return *fromQt;
        if (auto fromIconv = CodePage1251FromIconv()) return *fromIconv;
        throw std::runtime_error("No converter for code page 1251 (windows-1251)");
    }();
    return table;
}

}  // namespace turing
