// Stand-in window classes: registered once each, for the process.
#include "tools/preview/stand_ins.h"

#include <set>

namespace qorrcja::preview {

namespace {

std::set<std::wstring>& StandIns()
{
    static std::set<std::wstring> names;
    return names;
}

// A rectangle with a frame and the class name in the middle, in the font
// the dialog gives it.
LRESULT CALLBACK StandInProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SETFONT:
        SetWindowLongPtrW(hwnd, 0, LONG_PTR(wparam));
        if (LOWORD(lparam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(hwnd, 0);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        wchar_t name[256] = L"";
        GetClassNameW(hwnd, name, 256);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, 0)) != nullptr
                                           ? reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(hwnd, 0))
                                           : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        InflateRect(&r, -2, -1);
        DrawTextW(dc, name, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The longest name a class may have: an atom's.
constexpr size_t kLongestClassName = 255;

void Register(HMODULE lib, const std::wstring& name, bool dialog)
{
    // A longer name is no class's: the dialog manager refuses its template,
    // and there is nothing to stand in for.
    if (name.size() > kLongestClassName)
        return;
    WNDCLASSEXW found{};
    found.cbSize = sizeof found;
    if (name.empty() || StandIns().count(name) || GetClassInfoExW(lib, name.c_str(), &found))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS | (dialog ? 0 : CS_HREDRAW | CS_VREDRAW);
    wc.lpfnWndProc = dialog ? DefDlgProcW : StandInProc;
    wc.cbWndExtra = dialog ? DLGWINDOWEXTRA : int(sizeof(LONG_PTR));
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    if (RegisterClassExW(&wc))
        StandIns().insert(name);
}

}  // namespace

void RegisterStandIns(HMODULE lib, const DialogTemplate& t)
{
    if (!t.windowClass.isOrdinal)
        Register(lib, t.windowClass.text, true);
    for (const ControlTemplate& c : t.controls)
        if (!c.windowClass.isOrdinal)
            Register(lib, c.windowClass.text, false);
}

bool IsStandIn(const std::wstring& className) { return StandIns().count(className) != 0; }

}  // namespace qorrcja::preview
