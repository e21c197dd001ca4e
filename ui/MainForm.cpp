#include "ui/MainForm.h"

#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include "core/StartupBanner.h"
#include "form/DesignedNames.h"
#include "form/Layout.h"
#include "programfile/Loader.h"
#include "ui/Bevel.h"
#include "ui/BorderPanel.h"
#include "ui/FormKeyboard.h"
#include "ui/PictureImage.h"
#include "ui/ShapeBox.h"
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

namespace form = turing::form;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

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

QListWidget* RuleList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new RuleLineDelegate(list));
    return list;
}

PictureImage* Picture(QWidget* parent, std::string_view file, bool logo) {
    auto* image = new PictureImage(parent);
    image->setStretch(logo);
    image->setTransparent(logo);
    if (!file.empty()) image->setPicture(turing::WindowPicture(file));
    return image;
}

QWidget* Make(const form::Control& control, QWidget* parent) {
    switch (control.kind) {
    case form::ControlKind::Label: return new TextLabel(Utf8(control.content), parent);
    case form::ControlKind::RaisedBevel: return new Bevel(Bevel::Style::Raised, parent);
    case form::ControlKind::LoweredBevel: return new Bevel(Bevel::Style::Lowered, parent);
    case form::ControlKind::Picture: return Picture(parent, control.content, false);
    case form::ControlKind::Logo: return Picture(parent, control.content, true);
    case form::ControlKind::Panel: return new BorderPanel(parent);
    case form::ControlKind::Shape: return new ShapeBox(parent);
    case form::ControlKind::Strip: return new PictureImage(parent);
    case form::ControlKind::Button: return new QPushButton(Utf8(control.content), parent);
    case form::ControlKind::List: return RuleList(parent);
    }
    return nullptr;
}

// Builds one control of the layout on its parent; inside the panel, places
// count from its client area. Labels keep their own width: they size
// themselves to their caption.
QWidget* Build(const form::Control& control, QWidget* parent, QPoint origin) {
    QWidget* const built = Make(control, parent);
    built->setObjectName(Utf8(control.name));
    if (control.kind == form::ControlKind::Label) {
        built->move(origin + QPoint(control.left, control.top));
    } else {
        built->setGeometry(QRect(origin + QPoint(control.left, control.top), QSize(control.width, control.height)));
    }
    if (control.hidden) built->setVisible(false);
    return built;
}

}  // namespace

TForm1::TForm1(turing::ShellDialogs& dialogs, const QString& applicationTitle, QWidget* parent,
               std::string startupProgram)
    : QScrollArea(parent),
      ImageList1(turing::TapeGlyphs::Instance()),
      OpenDialog1(dialogs),
      edge_(dialogs, applicationTitle),
      startupProgram_(std::move(startupProgram)),
      placement_(this, nullptr, [](const QRect& available, const QSize& frame, qreal ratio) {
          return turing::WindowPlace(available, frame, {form::kWindowLeft, form::kWindowTop}, ratio);
      }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Utf8(form::kWindowCaption));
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
    move(form::kWindowLeft, form::kWindowTop);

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

    // Created in the layout's order, which is also the painting order of the
    // controls that are no windows.
    QHash<QString, QWidget*> built;
    for (const form::Control& control : form::kControls) {
        const bool inPanel = !control.parent.empty();
        QWidget* const parent = inPanel ? built.value(Utf8(control.parent)) : layout_;
        built.insert(Utf8(control.name), Build(control, parent, inPanel ? BorderPanel::clientOrigin() : QPoint()));
    }
    const auto take = [&built](auto*& member, const char* name) {
        member = static_cast<std::remove_reference_t<decltype(member)>>(built.value(QLatin1String(name)));
    };
    take(Panel1, "Panel1");
    take(Image2, "Image2");
    take(Image1, "Image1");
    take(Image3, "Image3");
    take(Image4, "Image4");
    take(Shape1, "Shape1");
    take(ListBox1, "ListBox1");
    take(Label1, "Label1");
    take(Label2, "Label2");
    take(Label3, "Label3");
    take(Label4, "Label4");
    take(Label5, "Label5");
    take(Label6, "Label6");
    take(Label7, "Label7");
    take(Label8, "Label8");
    take(Label9, "Label9");
    take(Label10, "Label10");
    take(Label11, "Label11");
    take(Label12, "Label12");
    take(Label13, "Label13");
    take(Label14, "Label14");
    take(Label15, "Label15");
    take(Label16, "Label16");
    take(Bevel1, "Bevel1");
    take(Bevel2, "Bevel2");
    take(Bevel3, "Bevel3");
    take(Bevel4, "Bevel4");
    take(Bevel5, "Bevel5");
    take(Bevel6, "Bevel6");
    take(Button1, "Button1");
    take(Button2, "Button2");
    take(Button3, "Button3");
    take(Button4, "Button4");
    take(Button5, "Button5");
    take(Button6, "Button6");
    take(Button7, "Button7");
    take(Button8, "Button8");
    take(Button9, "Button9");
    take(Button10, "Button10");
    for (const form::StatusLabelName& entry : form::kStatusLabels)
        statusLabels_[static_cast<std::size_t>(entry.label)] =
            static_cast<TextLabel*>(built.value(Utf8(entry.control)));
    Panel1->setFocusPolicy(Qt::NoFocus);

    // The controls that are windows, in tab order: the panel (no tab stop),
    // then the buttons and the list. Windows lie over every control that is
    // none, whatever the order.
    QList<QWidget*> windowed;
    for (std::string_view name : form::kTabOrder) windowed << built.value(Utf8(name));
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
    // Timer1 runs Machine::Tick and the form's creation Machine::StartUp, in
    // the handlers Timer1Timer and FormCreate, which add a part of the window's own.
    for (const form::MachineButton& entry : form::kMachineButtons) {
        const auto operation = entry.run;
        connect(layout_->findChild<QPushButton*>(Utf8(entry.button)), &QPushButton::clicked, this,
                [this, operation] { AtEdge([this, operation] { (machine.*operation)(); }); });
    }
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
}

void TForm1::AtEdge(const std::function<void()>& handler) { edge_.run(this, handler); }

void TForm1::FormCreate() {
    AtEdge([this] { machine.StartUp(turing::LoadProgram, startupProgram_); });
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
    return statusLabels_[static_cast<std::size_t>(label)];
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
