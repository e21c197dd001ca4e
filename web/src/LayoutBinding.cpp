// The window's layout for the page, from the table the window is built from:
// {controls: [{kind, name, parent, left, top, width, height, content, hidden}],
// tabOrder: [name]}, captions as text, pictures as the site's paths; and the
// designer's names of the labels and buttons.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "form/DesignedNames.h"
#include "form/Layout.h"

using emscripten::val;
using turing::form::ControlKind;

namespace {

// Both bevel kinds share one name here; Content tells them apart as "raised" or "lowered".
const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::RaisedBevel:
    case ControlKind::LoweredBevel: return "bevel";
    case ControlKind::Picture: return "image";
    case ControlKind::Logo: return "logo";
    case ControlKind::Panel: return "panel";
    case ControlKind::Shape: return "shape";
    case ControlKind::Strip: return "strip";
    case ControlKind::Button: return "button";
    case ControlKind::List: return "list";
    }
    // Reached only for a value outside the kinds listed above.
    return "";
}

// What the string means depends on the kind: a bevel's direction, a picture's path ("a.png"
// becomes "pictures/a.png"), or the table's own content unchanged. A bevel's content in the table
// is ignored.
std::string Content(const turing::form::Control& control) {
    switch (control.kind) {
    case ControlKind::RaisedBevel: return "raised";
    case ControlKind::LoweredBevel: return "lowered";
    case ControlKind::Picture:
    case ControlKind::Logo: return "pictures/" + std::string(control.content);
    default: return std::string(control.content);
    }
}

// Builds new JavaScript objects on each call, so the page may change what it gets without touching
// the table. Controls keep the table's order.
val Layout() {
    val controls = val::array();
    for (const turing::form::Control& control : turing::form::kControls) {
        val item = val::object();
        item.set("kind", val(KindName(control.kind)));
        item.set("name", std::string(control.name));
        // An empty parent becomes null, so the page can test for it without comparing names.
        item.set("parent", control.parent.empty() ? val::null() : val(std::string(control.parent)));
        item.set("left", control.left);
        item.set("top", control.top);
        item.set("width", control.width);
        item.set("height", control.height);
        item.set("content", Content(control));
        item.set("hidden", control.hidden);
        controls.call<void>("push", item);
    }
    val tabOrder = val::array();
    // Each view is copied into a std::string, which embind converts to a JavaScript string.
    for (std::string_view name : turing::form::kTabOrder) tabOrder.call<void>("push", std::string(name));
    val layout = val::object();
    layout.set("controls", controls);
    layout.set("tabOrder", tabOrder);
    return layout;
}

// {statusLabels: {Label3: 'State', ...}, machineButtons: {Button3:
// 'RequestMoveLeft', ...}}: the designer's names by the machine's, from the
// table the window and the runner read.
val DesignedNames() {
    val labels = val::object();
    for (const turing::form::StatusLabelName& label : turing::form::kStatusLabels)
        labels.set(std::string(label.control), std::string(label.name));
    val buttons = val::object();
    for (const turing::form::MachineButton& button : turing::form::kMachineButtons)
        buttons.set(std::string(button.button), std::string(button.operation));
    val names = val::object();
    names.set("statusLabels", labels);
    names.set("machineButtons", buttons);
    return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_layout) {
    emscripten::function("layout", &Layout);
    emscripten::function("designedNames", &DesignedNames);
}
