#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include "tests/ui/WindowFixture.h"
#include "ui/BorderPanel.h"

// Run once per QT_SCALE_FACTOR (see CMakeLists.txt): the window at that scale.

namespace {

bool IsBlack(QRgb pixel) { return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }

// Whether a black pixel lies in the device-pixel box covering the layout box.
bool BlackIn(const QImage& image, qreal scale, QRectF layout) {
    const QRect device(QPoint(qFloor(layout.left() * scale), qFloor(layout.top() * scale)),
                       QPoint(qCeil(layout.right() * scale) - 1, qCeil(layout.bottom() * scale) - 1));
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (IsBlack(image.pixel(x, y))) return true;
    return false;
}

}  // namespace

TEST_F(WindowTest, BothHeadMarksShowAndTheStripIsDrawnAtTheScreensResolution) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    const qreal scale = window.devicePixelRatioF();
    ASSERT_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());

    // The two ticks of the shape show between the strip and the arrow, at
    // client rows 41 and 42, columns 19 and 43; the shape's inside is white.
    const QImage panel = window.Panel1->grab().toImage();
    const QPointF client = turing::BorderPanel::clientOrigin();
    for (int column : {19, 43}) {
        EXPECT_TRUE(BlackIn(panel, scale, QRectF(client + QPointF(column, 41), QSizeF(1, 2)))) << "column " << column;
    }
    EXPECT_FALSE(BlackIn(panel, scale, QRectF(client + QPointF(21, 41), QSizeF(21, 2))));

    // The strip holds one image pixel per device pixel and shows it unresampled.
    const QImage& strip = window.Image1->picture();
    EXPECT_EQ(strip.devicePixelRatio(), scale);
    EXPECT_EQ(strip.size(), QSize(qRound(529 * scale), qRound(25 * scale)));
    const QImage shown = window.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize common = shown.size().boundedTo(strip.size());
    EXPECT_GE(common.width(), strip.width() - 1);
    EXPECT_EQ(shown.copy(QRect(QPoint(), common)), strip.copy(QRect(QPoint(), common)));
}

// The offscreen screen is 800 x 600 pixels: from a scale of 1.5 on the layout
// is wider than its logical width, from 2 on taller too, counting the room
// of a scroll bar below it.
TEST_F(WindowTest, FitsTheScreensFreeAreaAndScrollsAlongTheSidesItIsCutShortOn) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    const QSize layout(TForm1::kLayoutWidth, TForm1::kLayoutHeight);
    const bool cutAcross = available.width() < layout.width();
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const bool cutDown = available.height() < layout.height() + (cutAcross ? bar : 0);
    if (!cutAcross && !cutDown) {
        EXPECT_EQ(window.size(), layout);
    }
    // Cut across, it fills the free width, to within the toolkit's rounding.
    if (cutAcross) {
        EXPECT_GE(window.frameGeometry().width(), available.width() - 1);
    }
    EXPECT_EQ(window.horizontalScrollBar()->isVisible(), cutAcross);
    EXPECT_EQ(window.verticalScrollBar()->isVisible(), cutDown);
    // Scrolled to its ends, the layout shows whole.
    EXPECT_EQ(window.viewport()->width() + window.horizontalScrollBar()->maximum(), layout.width());
    EXPECT_EQ(window.viewport()->height() + window.verticalScrollBar()->maximum(), layout.height());
}

// The open dialog within the screen, however small it is at the scale, and
// its columns each as wide as what they show: no name is cut short.
TEST_F(WindowTest, OpenDialogFitsTheScreenAndShowsNamesWhole) {
    writeProgram("prg1.mt", kMovingProgram);
    writeProgram("binary-increment.mt", kMovingProgram);
    TForm1& window = openShown();
    QRect frame;
    QStringList cut;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        frame = dialog->frameGeometry();
        const QTreeView* list = dialog->findChild<QTreeView*>("treeView");
        const QAbstractItemView* view = list;  // where the content's width is public
        for (int column = 0; column < list->header()->count(); ++column)
            if (list->columnWidth(column) < view->sizeHintForColumn(column)) cut << QString::number(column);
        dialog->reject();
    });
    turing::SystemDialogs().chooseProgramFile(&window, QDir::current().filePath("prg1.mt"));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(frame)) << frame.width() << "x" << frame.height();
    EXPECT_EQ(cut.join(' ').toStdString(), "");
}
