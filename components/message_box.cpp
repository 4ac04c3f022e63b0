// Reading a message box.
#include "components/message_box.h"

namespace qorrcja {

// Buttons and the icon are told apart by window class, compared without regard to case.
MessageBoxContents ReadMessageBox(const ControlReader& reader, HWND box)
{
    MessageBoxContents seen;
    seen.caption = TextOf(reader, box);
    seen.text = TextOf(reader, GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    // A static counts as the icon only when its type bits equal SS_ICON, so text statics are
    // passed over; one non-zero handle is enough.
    for (HWND child : Children(box)) {
        std::wstring cls = ClassOf(child);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0)
            seen.buttons.push_back(TextOf(reader, child));
        else if (lstrcmpiW(cls.c_str(), L"Static") == 0 &&
                 (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.hasIcon = seen.hasIcon || reader.Send(child, STM_GETICON) != 0;
    }
    return seen;
}

}  // namespace qorrcja
