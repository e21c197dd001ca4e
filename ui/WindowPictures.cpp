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

QImage WindowPicture(std::string_view file) {
    RegisterWindowPictures();
    return QImage(QStringLiteral(":/window/") + QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())));
}

QIcon WindowIcon() {
    RegisterWindowPictures();
    return QIcon(QStringLiteral(":/window/icon.png"));
}

}  // namespace turing
