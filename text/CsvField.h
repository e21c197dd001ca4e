#pragma once

#include <string>

namespace turing::text {

// A field as a spreadsheet reads it: quoted when it holds a comma, a quote or
// a line end; one that a spreadsheet would take as a formula (a student can
// name a file "=HYPERLINK(...).mt") starts with a quote mark, which makes it text.
std::string CsvField(const std::string& text);

}  // namespace turing::text
