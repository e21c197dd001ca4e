// Draws a sample tape on the strip and saves it at 4x zoom, nearest-neighbour,
// for the documentation: tape-strip-snapshot <output.png>
#include <QGuiApplication>
#include <QStringEncoder>
#include <cstdio>

#include "ui/TapeView.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Offset 0 is never shown; the drawing starts at offset 1.
    QStringEncoder toCodePage("windows-1251");
    const QByteArray text = toCodePage(QStringLiteral("^^Tape 1011+7 Машина Тьюринга^^ЖЁё№"));
    turing::TapeBuffer tape(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));

    turing::TapeView view;
    view.draw(tape, 0, 0);
    const QImage zoomed = view.image().scaled(view.image().size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!zoomed.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
