#pragma once

#include <QString>
#include <string_view>

namespace turing {

// A single-byte text of the program's code page (1251) as the window shows it.
QString WindowText(std::string_view bytes);

}  // namespace turing
