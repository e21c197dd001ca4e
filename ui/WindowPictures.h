#pragma once

#include <QIcon>
#include <QImage>

namespace turing {

// The window's pictures, from the program's resources (ui/pictures).
QImage ArrowPicture();   // the head arrow, a 42 x 44 JPEG
QImage SwooshPicture();  // 267 x 50
QImage LogoPicture();    // 447 x 72 on black
QIcon WindowIcon();      // 32 x 32

}  // namespace turing
