#include "ui/MainForm.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include "ui/Bevel.h"
#include "ui/BorderPanel.h"
#include "ui/FormKeyboard.h"
#include "programfile/Loader.h"
#include "ui/PictureImage.h"
#include "ui/ShapeBox.h"
#include "core/StartupBanner.h"
#include "ui/TapeGlyphs.h"
#include "ui/TextLabel.h"
#include "ui/WindowPictures.h"
#include "ui/WindowText.h"

using turing::Bevel;
using turing::BorderPanel;
using turing::Machine;
using turing::PictureImage;
using turing::ShapeBox;
using turing::StatusLabel;
using turing::TextLabel;

namespace {

const QString kCaption = QStringLiteral("Машина Тьюринга Tarvo версия (финальная)");
const QString kRightsNotice = QStringLiteral("© Проект «Машина Тьюринга», свободная программа");
constexpr QPoint kPlace{211, 163};

// Lines of the rule list are 13 pixels high, whatever the font asks for.
class RuleLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(TextLabel::kLineHeight);
        return size;
    }
};

// The window font: the classic 8-point dialog font, or the nearest sans-serif
// with Cyrillic letters, at an 11-pixel character height.
QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels keep their own width: they size themselves to their caption.
TextLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top, const QString& caption) {
    auto* label = new TextLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    return label;
}

Bevel* PlaceBevel(QWidget* parent, const char* name, Bevel::Style style, int left, int top, int width, int height) {
    return Place(new Bevel(style, parent), name, left, top, width, height);
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         int height) {
    return Place(new QPushButton(caption, parent), name, left, top, width, height);
}

// Where the designer's names meet the machine's: the one place that says which
// button runs which operation and which label shows which status. Timer1 runs
// Machine::Tick and the form's creation Machine::StartUp, in the handlers
// Timer1Timer and FormCreate, which add a part of the window's own.
const struct {
    QPushButton* TForm1::*button;
    void (Machine::*operation)();
} kMachineButtons[] = {
    {&TForm1::Button3, &Machine::RequestMoveLeft},   // MOVE Left
    {&TForm1::Button4, &Machine::RequestMoveRight},  // MOVE Rigth
    {&TForm1::Button5, &Machine::Step},              // invisible
    {&TForm1::Button6, &Machine::Run},               // Run
    {&TForm1::Button7, &Machine::Pause},             // Pause
    {&TForm1::Button8, &Machine::Halt},              // Halt
    {&TForm1::Button9, &Machine::Resume},            // Next
};

const struct {
    TextLabel* TForm1::*control;
    StatusLabel label;
} kStatusLabels[] = {
    {&TForm1::Label3, StatusLabel::State},
    {&TForm1::Label4, StatusLabel::HeadPosition},
    {&TForm1::Label6, StatusLabel::TapeLength},
    {&TForm1::Label12, StatusLabel::StateCount},
    {&TForm1::Label14, StatusLabel::CallCount},
};

}  // namespace

TForm1::TForm1(turing::ShellDialogs& dialogs, const QString& applicationTitle, QWidget* parent)
    : QScrollArea(parent),
      ImageList1(turing::TapeGlyphs::Instance()),
      OpenDialog1(dialogs),
      edge_(dialogs, applicationTitle) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(turing::WindowIcon());
    setFont(WindowFont());
    // The layout's ground is white whatever the desktop's colours, so the
    // text on it keeps the classic black; buttons and the list follow the desktop.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(true);

    BuildComponents();
    setWidget(layout_);
    resize(kLayoutWidth, kLayoutHeight);
    move(kPlace);

    machine.View = this;
    FormCreate();
}

TForm1::~TForm1() { machine.View = nullptr; }

void TForm1::BuildComponents() {
    layout_ = new QWidget(this);
    layout_->setObjectName(QStringLiteral("Layout"));
    layout_->setFont(font());
    layout_->setPalette(palette());
    layout_->setFixedSize(kLayoutWidth, kLayoutHeight);
    layout_->setAutoFillBackground(true);
    QWidget* const form = layout_;

    // Created in the stored layout's order, which is also the painting order
    // of the controls that are no windows.
    Label7 = PlaceLabel(form, "Label7", 16, 152, QStringLiteral("Множество состояний:"));
    Label11 = PlaceLabel(form, "Label11", 16, 264, QStringLiteral("Итоговое количество состояний:"));
    Label12 = PlaceLabel(form, "Label12", 192, 264, QStringLiteral("Label12"));
    Bevel1 = PlaceBevel(form, "Bevel1", Bevel::Style::Raised, 352, 112, 177, 50);
    Bevel2 = PlaceBevel(form, "Bevel2", Bevel::Style::Raised, 208, 176, 50, 65);
    Bevel3 = PlaceBevel(form, "Bevel3", Bevel::Style::Lowered, 328, 176, 209, 49);
    Label13 = PlaceLabel(form, "Label13", 336, 184, QStringLiteral("Вызов:"));
    Label14 = PlaceLabel(form, "Label14", 384, 184, QStringLiteral("Label14"));
    Bevel4 = PlaceBevel(form, "Bevel4", Bevel::Style::Raised, 352, 16, 177, 50);
    Bevel5 = PlaceBevel(form, "Bevel5", Bevel::Style::Raised, 120, 16, 169, 50);
    Bevel6 = PlaceBevel(form, "Bevel6", Bevel::Style::Raised, 16, 16, 89, 50);
    Image3 = Place(new PictureImage(form), "Image3", 272, 232, 265, 49);
    Image3->setPicture(turing::SwooshPicture());
    Image4 = Place(new PictureImage(form), "Image4", 288, 248, 241, 25);
    Image4->setStretch(true);
    Image4->setTransparent(true);
    Image4->setPicture(turing::LogoPicture());
    Label15 = PlaceLabel(form, "Label15", 336, 200, QStringLiteral("Алфавит: пользовательский."));
    Label16 = PlaceLabel(form, "Label16", 232, 280, kRightsNotice);
    Panel1 = Place(new BorderPanel(form), "Panel1", 8, 32, 529, 113);
    Panel1->setFocusPolicy(Qt::NoFocus);

    // Inside the panel, places count from its client area.
    QWidget* const panel = Panel1;
    const QPoint client = BorderPanel::clientOrigin();
    const auto inPanel = [client](QWidget* control, int left, int top) { control->move(client + QPoint(left, top)); };
    Shape1 = Place(new ShapeBox(panel), "Shape1", 0, 0, 25, 33);
    inPanel(Shape1, 19, 16);
    Image2 = Place(new PictureImage(panel), "Image2", 0, 0, 42, 42);
    inPanel(Image2, 10, 43);
    Image2->setPicture(turing::ArrowPicture());
    Image1 = Place(new PictureImage(panel), "Image1", 0, 0, turing::TapeView::kWidth, turing::TapeView::kHeight);
    inPanel(Image1, -8, 16);
    const struct {
        TextLabel*& label;
        const char* name;
        int left, top;
        QString caption;
    } panelLabels[] = {
        {Label1, "Label1", 56, 48, QStringLiteral("Состояние:")},
        {Label2, "Label2", 56, 64, QStringLiteral("В позиции:")},
        {Label3, "Label3", 120, 48, QStringLiteral("...")},
        {Label4, "Label4", 184, 64, QStringLiteral("...")},
        {Label5, "Label5", 152, 0, QStringLiteral("Инициализированная длина ленты:")},
        {Label6, "Label6", 344, 0, QStringLiteral("Label6")},
        {Label8, "Label8", 120, 80, QStringLiteral("програмная:")},
        {Label9, "Label9", 120, 64, QStringLiteral("системная:")},
        {Label10, "Label10", 192, 80, QStringLiteral("...")},
    };
    for (const auto& entry : panelLabels) {
        entry.label = PlaceLabel(panel, entry.name, 0, 0, entry.caption);
        inPanel(entry.label, entry.left, entry.top);
    }

    Button2 = PlaceButton(form, "Button2", QStringLiteral("Загрузить"), 240, 182, 81, 17);
    Button3 = PlaceButton(form, "Button3", QStringLiteral("MOVE Left"), 360, 152, 75, 17);
    Button4 = PlaceButton(form, "Button4", QStringLiteral("MOVE Rigth"), 448, 152, 75, 17);
    Button5 = PlaceButton(form, "Button5", QStringLiteral("Start process"), 24, 232, 75, 25);
    Button5->setVisible(false);
    Button6 = PlaceButton(form, "Button6", QStringLiteral("Run"), 24, 8, 75, 17);
    ListBox1 = Place(new QListWidget(form), "ListBox1", 16, 168, 217, 97);
    ListBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setTextElideMode(Qt::ElideNone);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new RuleLineDelegate(ListBox1));
    Button1 = PlaceButton(form, "Button1", QStringLiteral("Очистить"), 240, 208, 81, 17);
    Button7 = PlaceButton(form, "Button7", QStringLiteral("Pause"), 128, 8, 75, 17);
    Button8 = PlaceButton(form, "Button8", QStringLiteral("Halt"), 360, 8, 75, 17);
    Button9 = PlaceButton(form, "Button9", QStringLiteral("Next"), 208, 8, 75, 17);
    Button10 = PlaceButton(form, "Button10", QStringLiteral("Exit"), 448, 8, 75, 17);

    // The controls that are windows, in tab order: the panel (no tab stop),
    // then the buttons and the list. Windows lie over every control that is
    // none, whatever the order.
    const QList<QWidget*> windowed{Panel1,   Button2, Button3, Button4, Button5, Button6,
                                   ListBox1, Button1, Button7, Button8, Button9, Button10};
    for (QWidget* control : windowed) control->raise();

    // The timer is armed as soon as its handler is attached.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ConnectHandlers();
    Timer1->start(kFirstTickPeriod);

    for (qsizetype i = 1; i < windowed.size(); ++i) setTabOrder(windowed[i - 1], windowed[i]);
    keyboard_ = std::make_unique<turing::FormKeyboard>(windowed, Button2);
    Button2->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::ConnectHandlers() {
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (const auto& entry : kMachineButtons) {
        const auto operation = entry.operation;
        connect(this->*entry.button, &QPushButton::clicked, this,
                [this, operation] { AtEdge([this, operation] { (machine.*operation)(); }); });
    }
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
}

void TForm1::AtEdge(const std::function<void()>& handler) { edge_.run(this, handler); }

void TForm1::FormCreate() {
    AtEdge([this] { machine.StartUp(turing::LoadProgram, std::string(turing::kStartupProgram)); });
}

void TForm1::Timer1Timer() {
    AtEdge([this] {
        // Setting the period restarts the timer, so only a change is set.
        if (Timer1->interval() != kTickPeriod) Timer1->setInterval(kTickPeriod);
        machine.Tick();
    });
}

void TForm1::Button2Click() {
    AtEdge([this] {
        // Confirmed or cancelled, the dialog's file name is loaded.
        OpenDialog1.Execute(this);
        turing::LoadProgram(machine, QFile::encodeName(OpenDialog1.FileName()).toStdString());
    });
}

void TForm1::Button10Click() {
    AtEdge([this] { close(); });
}

TextLabel* TForm1::StatusLabelControl(StatusLabel label) const {
    for (const auto& entry : kStatusLabels)
        if (entry.label == label) return this->*entry.control;
    return Label3;
}

void TForm1::SetLabel(StatusLabel label, std::string_view text) {
    StatusLabelControl(label)->setCaption(turing::WindowText(text));
}

void TForm1::SetLabelNumber(StatusLabel label, int32_t value) {
    StatusLabelControl(label)->setCaption(QString::number(value));
}

void TForm1::ClearRuleList() { ListBox1->clear(); }

void TForm1::AddRuleLine(std::string_view line) { ListBox1->addItem(turing::WindowText(line)); }

void TForm1::DrawStrip(const turing::TapeBuffer& tape, int32_t index, int shift) {
    // Drawn at the screen's own resolution, so it is as sharp scaled as not.
    strip_.setScale(Image1->devicePixelRatioF());
    strip_.draw(tape, index, shift);
    Image1->setPicture(strip_.image());
}

void TForm1::RepaintStrip() { Image1->repaint(); }

void TForm1::RedrawStripInPlace(const turing::TapeBuffer& tape, int32_t index) {
    DrawStrip(tape, index, 0);
    RepaintStrip();
}
