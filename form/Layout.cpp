/*
 * Holds the window's design as constant tables and finds a control in them by name. Rows are tied
 * together by name: a parent field names another row, and kTabOrder repeats names from kControls,
 * so a renamed control must change in all these places. StatusRecord also looks its labels up here
 * for their starting text.
 */
#include "form/Layout.h"

#include <stdexcept>
#include <string>

#include "form/StripPlan.h"

namespace turing::form {

namespace {

using enum ControlKind;

constexpr std::string_view kRightsNotice = "© Проект «Машина Тьюринга», свободная программа";

}  // namespace

// Row order matters, as it sets the painting order. Children of Panel1 are placed inside it:
// Label3 at 120, 48 in a panel at 8, 32 stands at 128, 80 in the window, plus the panel's border.
// The extents in the header follow from these rows: Image3 ends at 272 + 265 = 537 and Label16 at
// 280 + 13 = 293, so moving an outer control can change them.
const std::array<Control, 39> kControls{{
    {Label, "Label7", "", 16, 152, 0, 13, "Множество состояний:"},
    {Label, "Label11", "", 16, 264, 0, 13, "Итоговое количество состояний:"},
    {Label, "Label12", "", 192, 264, 0, 13, "Label12"},
    {RaisedBevel, "Bevel1", "", 352, 112, 177, 50, ""},
    {RaisedBevel, "Bevel2", "", 208, 176, 50, 65, ""},
    {LoweredBevel, "Bevel3", "", 328, 176, 209, 49, ""},
    {Label, "Label13", "", 336, 184, 0, 13, "Вызов:"},
    {Label, "Label14", "", 384, 184, 0, 13, "Label14"},
    {RaisedBevel, "Bevel4", "", 352, 16, 177, 50, ""},
    {RaisedBevel, "Bevel5", "", 120, 16, 169, 50, ""},
    {RaisedBevel, "Bevel6", "", 16, 16, 89, 50, ""},
    {Picture, "Image3", "", 272, 232, 265, 49, "swoosh.png"},
    {Logo, "Image4", "", 288, 248, 241, 25, "logo.png"},
    {Label, "Label15", "", 336, 200, 0, 13, "Алфавит: пользовательский."},
    {Label, "Label16", "", 232, 280, 0, 13, kRightsNotice},
    {Panel, "Panel1", "", 8, 32, 529, 113, ""},
    {Shape, "Shape1", "Panel1", 19, 16, 25, 33, ""},
    {Picture, "Image2", "Panel1", 10, 43, 42, 42, "arrow.jpg"},
    {Strip, "Image1", "Panel1", -8, 16, kStripWidth, kStripHeight, ""},
    {Label, "Label1", "Panel1", 56, 48, 0, 13, "Состояние:"},
    {Label, "Label2", "Panel1", 56, 64, 0, 13, "В позиции:"},
    {Label, "Label3", "Panel1", 120, 48, 0, 13, "..."},
    {Label, "Label4", "Panel1", 184, 64, 0, 13, "..."},
    {Label, "Label5", "Panel1", 152, 0, 0, 13, "Инициализированная длина ленты:"},
    {Label, "Label6", "Panel1", 344, 0, 0, 13, "Label6"},
    {Label, "Label8", "Panel1", 120, 80, 0, 13, "програмная:"},
    {Label, "Label9", "Panel1", 120, 64, 0, 13, "системная:"},
    {Label, "Label10", "Panel1", 192, 80, 0, 13, "..."},
    {Button, "Button2", "", 240, 182, 81, 17, "Загрузить"},
    {Button, "Button3", "", 360, 152, 75, 17, "MOVE Left"},
    {Button, "Button4", "", 448, 152, 75, 17, "MOVE Rigth"},
    {Button, "Button5", "", 24, 232, 75, 25, "Start process", true},
    {Button, "Button6", "", 24, 8, 75, 17, "Run"},
    {List, "ListBox1", "", 16, 168, 217, 97, ""},
    {Button, "Button1", "", 240, 208, 81, 17, "Очистить"},
    {Button, "Button7", "", 128, 8, 75, 17, "Pause"},
    {Button, "Button8", "", 360, 8, 75, 17, "Halt"},
    {Button, "Button9", "", 208, 8, 75, 17, "Next"},
    {Button, "Button10", "", 448, 8, 75, 17, "Exit"},
}};

// These names keep the relative order they have in kControls, and Button5 is listed although it
// starts hidden.
const std::array<std::string_view, 12> kTabOrder{"Panel1",   "Button2", "Button3", "Button4", "Button5", "Button6",
                                                 "ListBox1", "Button1", "Button7", "Button8", "Button9", "Button10"};

// A linear search for the exact name, case included. The reference points into the constant table,
// so callers may keep it.
const Control& ControlNamed(std::string_view name) {
    for (const Control& control : kControls) {
        if (control.name == name) return control;
    }
    throw std::out_of_range("no control named " + std::string(name));
}

}  // namespace turing::form
