// The one comparison of a created dialog with the template it came from:
// every control in template order with its identifier, class, styles, text
// and place, allowing for exactly what Windows (as Wine does it) changes.
#pragma once

#include "reader/dialog_template.h"

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

// The styles a control of the template has once created.
struct CreatedStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};
CreatedStyles StylesWhenCreated(const ControlTemplate& control);

// How `dialog` (created from `t`) differs from `t`: one line per difference,
// naming the control and the field; empty when they agree.
std::vector<std::string> TemplateDifferences(HWND dialog, const DialogTemplate& t);

}  // namespace qorrcja
