/*
 * Compares the created window with the design: places, parents, captions and creation order first,
 * then the pixels that result when controls overlap. The table drives the first test, while the
 * pixel tests grab a shown widget and look at points worked out from the same figures. The last
 * two tests cover resizing and a dark desktop palette. Pixel positions are used as layout
 * positions, which holds at a scale factor of 1.
 */
#include <QScrollBar>
#include <map>

#include "tests/ui/WindowFixture.h"
#include "ui/BorderPanel.h"

namespace {

// The design's figures, in the design's creation order: non-windowed
// controls paint in that order, so it is checked too.
const struct {
    // The object name, by which findChild() locates the control; a control without it fails the
    // test at once.
    const char* name;
    const char* parent;
    QRect place;                    // relative to the parent's client area; labels: width from their text
    const char* caption = nullptr;  // of a label or a button whose caption the design fixes
} kComponents[] = {
    {"Label7", "Layout", {16, 152, 0, 13}, "Множество состояний:"},
    {"Label11", "Layout", {16, 264, 0, 13}, "Итоговое количество состояний:"},
    {"Label12", "Layout", {192, 264, 0, 13}},  // written at start-up, as are Label3, Label4, Label6, Label14
    {"Bevel1", "Layout", {352, 112, 177, 50}},
    {"Bevel2", "Layout", {208, 176, 50, 65}},
    {"Bevel3", "Layout", {328, 176, 209, 49}},
    {"Label13", "Layout", {336, 184, 0, 13}, "Вызов:"},
    {"Label14", "Layout", {384, 184, 0, 13}},
    {"Bevel4", "Layout", {352, 16, 177, 50}},
    {"Bevel5", "Layout", {120, 16, 169, 50}},
    {"Bevel6", "Layout", {16, 16, 89, 50}},
    {"Image3", "Layout", {272, 232, 265, 49}},
    {"Image4", "Layout", {288, 248, 241, 25}},
    {"Label15", "Layout", {336, 200, 0, 13}, "Алфавит: пользовательский."},
    {"Label16", "Layout", {232, 280, 0, 13}},
    {"Panel1", "Layout", {8, 32, 529, 113}},
    {"Shape1", "Panel1", {19, 16, 25, 33}},
    {"Image2", "Panel1", {10, 43, 42, 42}},
    {"Image1", "Panel1", {-8, 16, 529, 25}},
    {"Label1", "Panel1", {56, 48, 0, 13}, "Состояние:"},
    {"Label2", "Panel1", {56, 64, 0, 13}, "В позиции:"},
    {"Label3", "Panel1", {120, 48, 0, 13}},
    {"Label4", "Panel1", {184, 64, 0, 13}},
    {"Label5", "Panel1", {152, 0, 0, 13}, "Инициализированная длина ленты:"},
    {"Label6", "Panel1", {344, 0, 0, 13}},
    {"Label8", "Panel1", {120, 80, 0, 13}, "програмная:"},
    {"Label9", "Panel1", {120, 64, 0, 13}, "системная:"},
    {"Label10", "Panel1", {192, 80, 0, 13}, "..."},
    {"Button2", "Layout", {240, 182, 81, 17}, "Загрузить"},
    {"Button3", "Layout", {360, 152, 75, 17}, "MOVE Left"},
    {"Button4", "Layout", {448, 152, 75, 17}, "MOVE Rigth"},
    {"Button5", "Layout", {24, 232, 75, 25}, "Start process"},
    {"Button6", "Layout", {24, 8, 75, 17}, "Run"},
    {"ListBox1", "Layout", {16, 168, 217, 97}},
    {"Button1", "Layout", {240, 208, 81, 17}, "Очистить"},
    {"Button7", "Layout", {128, 8, 75, 17}, "Pause"},
    {"Button8", "Layout", {360, 8, 75, 17}, "Halt"},
    {"Button9", "Layout", {208, 8, 75, 17}, "Next"},
    {"Button10", "Layout", {448, 8, 75, 17}, "Exit"},
};

// Leaves some tolerance per channel, so a nearly black pixel counts too.
bool IsBlack(QRgb pixel) { return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }

}  // namespace

TEST_F(WindowTest, ComponentsStandWithTheirParentsPlacesAndCreationOrder) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = open();
    // Collects the names under each parent in table order, because creation order can only be
    // compared among siblings.
    std::map<QString, QStringList> createdIn;
    for (const auto& c : kComponents) {
        auto* control = window.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        ASSERT_EQ(control->parentWidget()->objectName(), c.parent) << c.name;
        // Qt counts a child's position from the panel's outer corner, the design from inside its
        // border, so the border is taken off for children of Panel1.
        const QPoint origin = QString(c.parent) == "Panel1" ? turing::BorderPanel::clientOrigin() : QPoint();
        EXPECT_EQ(control->pos() - origin, c.place.topLeft()) << c.name;
        EXPECT_EQ(control->height(), c.place.height()) << c.name;
        // A width of 0 in the table marks a label whose width depends on its text and font, so it
        // is not compared.
        if (c.place.width() > 0) {
            EXPECT_EQ(control->width(), c.place.width()) << c.name;
        }
        if (c.caption) {
            // Reading the text as a property serves labels and buttons alike without a cast. The
            // comparison is made on UTF-8 bytes, as the table holds them.
            EXPECT_EQ(control->property("text").toString().toStdString(), c.caption) << c.name;
        }
        createdIn[c.parent] << c.name;
    }
    for (const auto& [parent, names] : createdIn) {
        QStringList order;
        // Qt appends new children at the end of children(), so the list gives the creation order
        // as long as nobody raises or lowers a control. Names missing from the table are skipped,
        // which leaves room for helper objects.
        for (QObject* child : window.findChild<QWidget*>(parent)->children()) {
            if (names.contains(child->objectName())) order << child->objectName();
        }
        EXPECT_EQ(order, names) << qPrintable(parent);
    }
    // The window has not been shown, so isVisible() would be false for every control;
    // isVisibleTo() tells whether the button would appear along with the window.
    EXPECT_FALSE(window.Button5->isVisibleTo(&window));
    EXPECT_EQ(window.windowTitle(), "Машина Тьюринга Tarvo версия (финальная)");
}

// Shape1 covers client columns 19 to 43 and rows 16 to 48. The strip above it ends at row 40 (16 +
// 25 - 1) and the arrow starts at row 43, so just rows 41 and 42 of its black sides stay in view.
// This depends on the creation order, the strip and the arrow having to lie over the shape.
TEST_F(WindowTest, HeadMarksLeaveTwoBlackTicksBesideTheHeadCell) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    const QImage panel = window.Panel1->grab().toImage();
    const QPoint client = turing::BorderPanel::clientOrigin();
    // Takes client coordinates, as in the table; the grabbed image includes the panel's border.
    const auto at = [&](int x, int y) { return panel.pixel(client + QPoint(x, y)); };
    for (int column : {19, 43}) {
        for (int row : {41, 42}) EXPECT_TRUE(IsBlack(at(column, row))) << column << "," << row;
        EXPECT_FALSE(IsBlack(at(column, 43))) << column << ": the arrow's white top covers the shape";
        EXPECT_FALSE(IsBlack(at(column, 48))) << column;
    }
    EXPECT_EQ(at(31, 41), qRgb(255, 255, 255));  // the shape's white inside
    // The arrow's tip points up at the head cell, columns 29 and 30 of the panel.
    EXPECT_GT(qRed(at(29, 49)), 150);
    // Strong red with weak green tells the arrow's colour from both the white ground and the black
    // outline.
    EXPECT_LT(qGreen(at(29, 49)), 120);
    // The strip reaches left past the client area but is cut off at the edge.
    EXPECT_EQ(panel.pixel(0, 30), panel.pixel(0, 100));
    EXPECT_EQ(panel.pixel(1, 30), panel.pixel(1, 100));
}

// The panel covers rows 32 to 144 of the layout. Bevel6 has its right edge at column 104 (16 + 89
// - 1) and its bottom edge at row 65, so the edge shows at row 20 but not at row 60. Bevel1 ends
// at row 161 (112 + 50 - 1), which is below the panel.
TEST_F(WindowTest, PanelHidesTheLowerPartsOfTheBevelsBehindIt) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    const QImage layout = window.layoutArea()->grab().toImage();
    const QRgb shadow = window.palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(layout.pixel(104, 20), shadow);   // Bevel6's right edge above the panel
    EXPECT_NE(layout.pixel(104, 60), shadow);   // ... and behind it
    EXPECT_NE(layout.pixel(60, 65), shadow);    // its bottom edge lies behind the panel
    EXPECT_EQ(layout.pixel(440, 161), shadow);  // Bevel1's bottom edge below the panel
}

TEST_F(WindowTest, SmallWindowScrollsAndLargeOneLeavesTheLayoutInPlace) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = openShown();
    // The layout is exactly as large as its outermost controls need: Panel1 ends at 8 + 529 = 537,
    // Label16 at 280 + 13 = 293.
    EXPECT_EQ(window.viewport()->size(), QSize(537, 293));
    EXPECT_FALSE(window.horizontalScrollBar()->isVisible());

    window.resize(300, 200);
    // Lets pending layout and show events run before the scroll bars are asked about.
    QApplication::processEvents();
    EXPECT_TRUE(window.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(window.verticalScrollBar()->isVisible());

    window.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(window.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(window.verticalScrollBar()->isVisible());
    EXPECT_EQ(window.layoutArea()->geometry(), QRect(0, 0, 537, 293));
    EXPECT_EQ(window.Button2->geometry(), QRect(240, 182, 81, 17));
    // This point lies outside the 537 by 293 layout, so it shows that the viewport's own ground is
    // white as well.
    EXPECT_EQ(window.viewport()->grab().toImage().pixel(900, 600), qRgb(255, 255, 255));
}

TEST_F(WindowTest, DarkDesktopKeepsBlackTextOnTheWhiteGround) {
    writeProgram("prg1.mt", kMovingProgram);
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(40, 40, 40));
        dark.setColor(group, QPalette::WindowText, QColor(235, 235, 235));
        dark.setColor(group, QPalette::Button, QColor(50, 50, 50));
        dark.setColor(group, QPalette::ButtonText, QColor(235, 235, 235));
    }
    // Set before the window is created, so that it starts up under the dark palette.
    QApplication::setPalette(dark);
    TForm1& window = openShown();
    // One label on the form, one on the panel: white ground, black letters.
    for (QWidget* label : {static_cast<QWidget*>(window.Label7), static_cast<QWidget*>(window.Label5)}) {
        const QImage image = label->grab().toImage();
        // Smoothed letters have many grey edge pixels, so the darkest pixel of the label stands
        // for the text colour. Text in the desktop's light 235 could not get below 40.
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 40) << qPrintable(label->objectName());
        // The top right corner is taken as a spot free of letters.
        EXPECT_EQ(image.pixel(image.width() - 1, 0), qRgb(255, 255, 255)) << qPrintable(label->objectName());
    }
    // Controls with their own ground follow the desktop.
    EXPECT_EQ(window.Button2->palette().color(QPalette::ButtonText), QColor(235, 235, 235));
    // The palette belongs to the whole application and would carry over into later tests. The
    // checks above are EXPECTs, so a failing one still reaches this line.
    QApplication::setPalette(desktop);
}
