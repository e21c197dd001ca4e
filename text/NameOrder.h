#pragma once

#include <string_view>

namespace turing::text {

// Names as people sort them: letters compared without regard to case (Latin,
// Greek and Cyrillic), by their Unicode order, with ё and Ё right after е;
// names that differ only in case, or in bytes that are no UTF-8, by their bytes.
bool NameBefore(std::string_view a, std::string_view b);

}  // namespace turing::text
