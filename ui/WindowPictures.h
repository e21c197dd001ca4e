#pragma once

#include <QIcon>
#include <QImage>
#include <string_view>

namespace turing {

// The window's pictures, from the program's resources (ui/pictures).
// A picture by its file name in ui/pictures, as the layout names it: the
// head arrow (arrow.jpg, 42 x 44), the swoosh (swoosh.png, 267 x 50), the
// logo (logo.png, 447 x 72 on black).
QImage WindowPicture(std::string_view file);
QIcon WindowIcon();  // 32 x 32

}  // namespace turing
