#pragma once

#include <string>
#include <string_view>

namespace turing::runner {

// A file name as reports show it: valid UTF-8 as it stands, so a reader can
// find the file again; control bytes, the backslash and bytes outside valid
// UTF-8 as \xNN, so no name can break a line or a table row.
std::string ShownName(std::string_view name);

}  // namespace turing::runner
