#include "ui/WindowPictures.h"

// Resources in a static library must be registered by name before first use.
static void RegisterWindowPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(window);
        return true;
    }();
    (void)registered;
}

namespace turing {

namespace {

QImage Picture(const char* path) {
    RegisterWindowPictures();
    return QImage(QString::fromLatin1(path));
}

}  // namespace

QImage ArrowPicture() { return Picture(":/window/arrow.jpg"); }
QImage SwooshPicture() { return Picture(":/window/swoosh.png"); }
QImage LogoPicture() { return Picture(":/window/logo.png"); }

QIcon WindowIcon() {
    RegisterWindowPictures();
    return QIcon(QStringLiteral(":/window/icon.png"));
}

}  // namespace turing
