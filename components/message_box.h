// Reading a message box as the user sees it: its caption, its text, its
// buttons, whether it shows an icon and who owns it, in the process that
// shows it or from another one.
#pragma once

#include "components/control_reader.h"

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

struct MessageBoxContents {
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;  // in creation order
    bool hasIcon = false;
    HWND owner = nullptr;
};

// The text stands in the box's static control -1 (0xFFFF).
MessageBoxContents ReadMessageBox(const ControlReader& reader, HWND box);

}  // namespace qorrcja
