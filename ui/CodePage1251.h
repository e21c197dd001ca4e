#pragma once

#include <QChar>
#include <array>
#include <optional>

namespace turing {

// The characters that the 256 single-byte codes stand for in code page 1251,
// the code page of the program files. Built once, from the toolkit's decoder
// or, where the toolkit lacks it, from iconv.
using CodePageTable = std::array<QChar, 256>;

const CodePageTable& CodePage1251();

// The two sources, each empty when its converter does not know the code page.
std::optional<CodePageTable> CodePage1251FromQt();
std::optional<CodePageTable> CodePage1251FromIconv();

}  // namespace turing
