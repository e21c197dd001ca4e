#pragma once

#include <QChar>
#include <array>

namespace turing {

// The characters that the 256 single-byte codes stand for in code page 1251,
// the code page of the program files, with the unassigned code shown as
// undecodable.
using CodePageTable = std::array<QChar, 256>;

const CodePageTable& CodePage1251();

}  // namespace turing
