#pragma once

#include <QScrollArea>
#include <array>
#include <memory>
#include <string>

#include "core/Machine.h"
#include "core/MachineView.h"
#include "core/StartupBanner.h"
#include "form/Layout.h"
#include "ui/HandlerEdge.h"
#include "ui/OpenDialog.h"
#include "ui/ScreenPlacement.h"
#include "ui/TapeView.h"

class QListWidget;
class QPushButton;
class QTimer;

namespace turing {
class Bevel;
class BorderPanel;
class FormKeyboard;
class PictureImage;
class ShapeBox;
class ShellDialogs;
class TapeGlyphs;
class TextLabel;
}  // namespace turing

// The main window, Form1: the layout of 537 x 293 pixels in a white client
// area that scrolls when the window is smaller, the machine, and the event
// handlers, each a thin call into the machine run at the handler edge.
class TForm1 : public QScrollArea, public turing::MachineView {
public:
    static constexpr int kLayoutWidth = turing::form::kLayoutWidth;
    static constexpr int kLayoutHeight = turing::form::kLayoutHeight;
    static constexpr int kFirstTickPeriod = 1000;
    static constexpr int kTickPeriod = 50;

    // Builds the components (arming Timer1), then runs FormCreate on
    // `startupProgram`; an error it raises has been shown by the time the
    // constructor returns.
    TForm1(turing::ShellDialogs& dialogs, const QString& applicationTitle, QWidget* parent = nullptr,
           std::string startupProgram = std::string(turing::kStartupProgram));
    ~TForm1() override;

    // The components, owned by the window.
    turing::BorderPanel* Panel1;
    turing::PictureImage* Image2;
    turing::PictureImage* Image1;
    turing::TextLabel* Label1;
    turing::TextLabel* Label2;
    turing::TextLabel* Label3;
    turing::TextLabel* Label4;
    turing::TextLabel* Label5;
    turing::TextLabel* Label6;
    const turing::TapeGlyphs& ImageList1;
    turing::TextLabel* Label7;
    QPushButton* Button2;
    QPushButton* Button3;
    QTimer* Timer1;
    QPushButton* Button4;
    turing::TextLabel* Label8;
    turing::TextLabel* Label9;
    turing::TextLabel* Label10;
    turing::TextLabel* Label11;
    turing::TextLabel* Label12;
    turing::OpenDialog OpenDialog1;
    QPushButton* Button5;
    QPushButton* Button6;
    QListWidget* ListBox1;
    turing::Bevel* Bevel1;
    QPushButton* Button1;
    turing::Bevel* Bevel2;
    turing::Bevel* Bevel3;
    QPushButton* Button7;
    turing::TextLabel* Label13;
    turing::TextLabel* Label14;
    QPushButton* Button8;
    turing::ShapeBox* Shape1;
    QPushButton* Button9;
    QPushButton* Button10;
    turing::Bevel* Bevel4;
    turing::Bevel* Bevel5;
    turing::Bevel* Bevel6;
    turing::PictureImage* Image3;
    turing::PictureImage* Image4;
    turing::TextLabel* Label15;
    turing::TextLabel* Label16;

    turing::Machine machine;

    // The handlers with a part of the window's own; a click on a button and a
    // call here run the same code. Button3 to Button9 run the machine's
    // operations directly (see kMachineButtons in MainForm.cpp).
    void FormCreate();
    void Timer1Timer();
    void Button2Click();
    void Button10Click();

    // The client area's content: the layout, which never moves or grows.
    QWidget* layoutArea() const { return layout_; }

    // MachineView
    void SetLabel(turing::StatusLabel label, std::string_view text) override;
    void SetLabelNumber(turing::StatusLabel label, int32_t value) override;
    void ClearRuleList() override;
    void AddRuleLine(std::string_view line) override;
    void DrawStrip(const turing::TapeBuffer& tape, int32_t index, int shift) override;
    void RepaintStrip() override;
    void RedrawStripInPlace(const turing::TapeBuffer& tape, int32_t index) override;

private:
    void BuildComponents();
    void ConnectHandlers();
    turing::TextLabel* StatusLabelControl(turing::StatusLabel label) const;
    // Runs a handler at the handler edge: what it throws goes to the error box.
    void AtEdge(const std::function<void()>& handler);

    QWidget* layout_ = nullptr;
    // The label that shows each status, by StatusLabel.
    std::array<turing::TextLabel*, 5> statusLabels_{};
    turing::TapeView strip_;
    turing::HandlerEdge edge_;
    std::string startupProgram_;
    turing::ScreenPlacement placement_;
    // Not a child of the form: it follows every focus change, so it must be
    // gone before the form's children are destroyed.
    std::unique_ptr<turing::FormKeyboard> keyboard_;
};
