#pragma once

#include <array>
#include <string_view>

namespace turing::form {

// The kinds of control the window is built from. A logo is a picture
// stretched to its control with its bottom-left pixel's colour left out.
enum class ControlKind { Label, RaisedBevel, LoweredBevel, Picture, Logo, Panel, Shape, Strip, Button, List };

// One control as designed. Places are pixels from the parent's client area:
// the window's, or, for the children of the panel, the area inside its
// border. A label's width is its caption's, so the table leaves it 0.
struct Control {
    ControlKind kind;
    std::string_view name;
    std::string_view parent;  // empty for the window
    int left;
    int top;
    int width;
    int height;
    std::string_view content;  // a caption (UTF-8), or a picture's file in ui/pictures
    bool hidden = false;
};

inline constexpr std::string_view kWindowCaption = "Машина Тьюринга Tarvo версия (финальная)";
inline constexpr int kWindowLeft = 211;
inline constexpr int kWindowTop = 163;
// The extent of the controls in the window's client area.
inline constexpr int kLayoutWidth = 537;
inline constexpr int kLayoutHeight = 293;

// Every placed control in creation order, which is also the painting order of
// those that are no windows (labels, bevels, the shape, pictures).
extern const std::array<Control, 39> kControls;

// The controls that are windows, in tab order; the panel comes first but is
// no tab stop.
extern const std::array<std::string_view, 12> kTabOrder;

// The control of that name; throws std::out_of_range for a name not laid out.
const Control& ControlNamed(std::string_view name);

}  // namespace turing::form
