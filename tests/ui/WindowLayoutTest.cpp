#include <QScrollBar>
#include <map>

#include "tests/ui/WindowFixture.h"
#include "ui/Bevel.h"
#include "ui/BorderPanel.h"
#include "ui/PictureImage.h"
#include "ui/ShapeBox.h"

namespace {

// The designer's kinds of component, each played by a class of the toolkit.
enum Kind { TLabel, TBevel, TImage, TPanel, TShape, TButton, TListBox };

bool IsOfKind(QWidget* control, Kind kind) {
    switch (kind) {
    case TLabel: return dynamic_cast<QLabel*>(control) != nullptr;
    case TBevel: return dynamic_cast<turing::Bevel*>(control) != nullptr;
    case TImage: return dynamic_cast<turing::PictureImage*>(control) != nullptr;
    case TPanel: return dynamic_cast<turing::BorderPanel*>(control) != nullptr;
    case TShape: return dynamic_cast<turing::ShapeBox*>(control) != nullptr;
    case TButton: return dynamic_cast<QPushButton*>(control) != nullptr;
    case TListBox: return dynamic_cast<QListWidget*>(control) != nullptr;
    }
    return false;
}

// The designed window's components, as its designer laid them out: place and
// size in the parent's client area, caption, tab order, in the order they
// are created (non-windowed controls paint in that order). The widths of
// labels are the designer's, in the designer's font: a label sizes itself
// to its caption, so here it only stands near that width.
const struct {
    const char* name;
    Kind kind;
    const char* parent;
    int left, top, width, height;
    const char* caption = nullptr;  // where the design fixes it
    int tabOrder = -1;
} kDesigned[] = {
    {"Label7", TLabel, "window", 16, 152, 117, 13, "Множество состояний:"},
    {"Label11", TLabel, "window", 16, 264, 168, 13, "Итоговое количество состояний:"},
    {"Label12", TLabel, "window", 192, 264, 38, 13},  // written at start-up, as are Label3, Label4, Label6, Label14
    {"Bevel1", TBevel, "window", 352, 112, 177, 50},
    {"Bevel2", TBevel, "window", 208, 176, 50, 65},
    {"Bevel3", TBevel, "window", 328, 176, 209, 49},
    {"Label13", TLabel, "window", 336, 184, 36, 13, "Вызов:"},
    {"Label14", TLabel, "window", 384, 184, 38, 13},
    {"Bevel4", TBevel, "window", 352, 16, 177, 50},
    {"Bevel5", TBevel, "window", 120, 16, 169, 50},
    {"Bevel6", TBevel, "window", 16, 16, 89, 50},
    {"Image3", TImage, "window", 272, 232, 265, 49},
    {"Image4", TImage, "window", 288, 248, 241, 25},
    {"Label15", TLabel, "window", 336, 200, 148, 13, "Алфавит: пользовательский."},
    {"Label16", TLabel, "window", 232, 280, 305, 13},
    {"Panel1", TPanel, "window", 8, 32, 529, 113, nullptr, 0},
    {"Shape1", TShape, "Panel1", 19, 16, 25, 33},
    {"Image2", TImage, "Panel1", 10, 43, 42, 42},
    {"Image1", TImage, "Panel1", -8, 16, 529, 25},
    {"Label1", TLabel, "Panel1", 56, 48, 57, 13, "Состояние:"},
    {"Label2", TLabel, "Panel1", 56, 64, 55, 13, "В позиции:"},
    {"Label3", TLabel, "Panel1", 120, 48, 9, 13},
    {"Label4", TLabel, "Panel1", 184, 64, 9, 13},
    {"Label5", TLabel, "Panel1", 152, 0, 180, 13, "Инициализированная длина ленты:"},
    {"Label6", TLabel, "Panel1", 344, 0, 32, 13},
    {"Label8", TLabel, "Panel1", 120, 80, 64, 13, "програмная:"},
    {"Label9", TLabel, "Panel1", 120, 64, 58, 13, "системная:"},
    {"Label10", TLabel, "Panel1", 192, 80, 9, 13, "..."},
    {"Button2", TButton, "window", 240, 182, 81, 17, "Загрузить", 1},
    {"Button3", TButton, "window", 360, 152, 75, 17, "MOVE Left", 2},
    {"Button4", TButton, "window", 448, 152, 75, 17, "MOVE Rigth", 3},
    {"Button5", TButton, "window", 24, 232, 75, 25, "Start process", 4},
    {"Button6", TButton, "window", 24, 8, 75, 17, "Run", 5},
    {"ListBox1", TListBox, "window", 16, 168, 217, 97, nullptr, 6},
    {"Button1", TButton, "window", 240, 208, 81, 17, "Очистить", 7},
    {"Button7", TButton, "window", 128, 8, 75, 17, "Pause", 8},
    {"Button8", TButton, "window", 360, 8, 75, 17, "Halt", 9},
    {"Button9", TButton, "window", 208, 8, 75, 17, "Next", 10},
    {"Button10", TButton, "window", 448, 8, 75, 17, "Exit", 11},
};

// Leaves some tolerance per channel, so a nearly black pixel counts too.
bool IsBlack(QRgb pixel) { return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40; }

}  // namespace

TEST_F(WindowTest, ComponentsStandWhereTheDesignPutsThem) {
    writeProgram("prg1.mt", kMovingProgram);
    TForm1& window = open();
    std::map<QString, QStringList> createdIn;
    std::map<int, QWidget*> tabStops;
    for (const auto& c : kDesigned) {
        auto* control = window.findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(IsOfKind(control, c.kind)) << c.name;
        const QString parent = QString(c.parent) == "window" ? "Layout" : c.parent;
        ASSERT_EQ(control->parentWidget()->objectName(), parent) << c.name;
        const QPoint origin = parent == "Panel1" ? turing::BorderPanel::clientOrigin() : QPoint();
        EXPECT_EQ(control->pos() - origin, QPoint(c.left, c.top)) << c.name;
        EXPECT_EQ(control->height(), c.height) << c.name;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(control->width(), label->fontMetrics().horizontalAdvance(label->text())) << c.name;
            if (c.caption) {
                EXPECT_NEAR(control->width(), c.width, c.width * 0.25 + 2) << c.name;
            }
        } else {
            EXPECT_EQ(control->width(), c.width) << c.name;
        }
        if (c.caption) {
            EXPECT_EQ(control->property("text").toString().toStdString(), c.caption) << c.name;
        }
        if (c.tabOrder >= 0) tabStops[c.tabOrder] = control;
        createdIn[parent] << c.name;
    }
    for (const auto& [parent, names] : createdIn) {
        QStringList order;
        for (QObject* child : window.findChild<QWidget*>(parent)->children()) {
            if (names.contains(child->objectName())) order << child->objectName();
        }
        EXPECT_EQ(order, names) << qPrintable(parent);
    }
    // Tab goes round the windowed controls in their tab order.
    QStringList designedOrder;
    for (const auto& [order, control] : tabStops) designedOrder << control->objectName();
    QStringList chain;
    QWidget* const first = tabStops.begin()->second;
    QWidget* at = first;
    do {
        if (designedOrder.contains(at->objectName())) chain << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first);
    EXPECT_EQ(chain.join(" ").toStdString(), designedOrder.join(" ").toStdString());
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
