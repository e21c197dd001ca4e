// PNG output through Qt's image library.
#include <QImage>

#include "SpaceTime.h"

namespace turing::runner {

std::string WritePng(const Picture& picture, const std::string& path) {
    if (picture.width == 0 || picture.height == 0) return "the run took no steps: there is no picture to write";
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, hence the OR; the index is widened before the
        // multiplication so that a large picture cannot overflow int.
        for (int x = 0; x < picture.width; ++x)
            line[x] = 0xFF000000u | picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    }
    // A failed save returns false, which becomes the message; an empty string means success.
    if (!image.save(QString::fromLocal8Bit(path.c_str()), "PNG")) return "cannot write the picture '" + path + "'";
    return {};
}

}  // namespace turing::runner
