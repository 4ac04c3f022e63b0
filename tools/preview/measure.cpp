// Text fit as the platform's static and button controls draw their texts;
// the insets are the dump's names' metrics, which the room report reads.
#include "tools/preview/measure.h"

#include "tools/dump/style_names.h"

namespace qorrcja::preview {

SIZE Measure(HWND control, const std::wstring& text, UINT flags, int width)
{
    HDC dc = GetDC(control);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, flags | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

TextFit FitOf(HWND control, const std::wstring& cls, DWORD style, const std::wstring& text)
{
    TextFit fit;
    if (text.empty())
        return fit;
    RECT client;
    GetClientRect(control, &client);
    int w = client.right, h = client.bottom;
    UINT prefix = 0;
    if (_wcsicmp(cls.c_str(), L"Static") == 0) {
        DWORD type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
            type != SS_SIMPLE)
            return fit;
        if (style & SS_NOPREFIX)
            prefix = DT_NOPREFIX;
        bool single = (style & SS_CENTERIMAGE) || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE;
        fit.measured = true;
        fit.room = {w, h};
        fit.need = Measure(control, text, prefix | DT_EXPANDTABS | (single ? DT_SINGLELINE : DT_WORDBREAK), w);
        return fit;
    }
    if (_wcsicmp(cls.c_str(), L"Button") == 0) {
        DWORD type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW || (style & (BS_BITMAP | BS_ICON)))
            return fit;
        bool multi = (style & BS_MULTILINE) != 0;
        fit.measured = true;
        if (type == BS_GROUPBOX) {
            // The caption runs along the top edge, inset on both sides.
            fit.room = {w - 2 * dump::kGroupCaptionInset, h};
            fit.need = Measure(control, text, DT_SINGLELINE, w);
            return fit;
        }
        bool box = (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                    type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON) &&
                   !(style & BS_PUSHLIKE);
        if (box) {
            // The box, then a gap, then the text.
            int mark = GetSystemMetrics(SM_CXMENUCHECK) + dump::kCheckGap;
            fit.room = {w - mark, h};
        } else {
            // Inside the 3-D border and the focus rectangle; the text is
            // centred on the height and may reach into the border.
            fit.room = {w - 2 * dump::kButtonBorder, h - 2};
        }
        fit.need = Measure(control, text, multi ? DT_WORDBREAK : DT_SINGLELINE, fit.room.cx);
        return fit;
    }
    return fit;
}

void SetFit(dump::Value& to, const TextFit& fit)
{
    if (!fit.measured)
        return;
    to.Set("need", dump::Value::List().Push(fit.need.cx).Push(fit.need.cy))
        .Set("room", dump::Value::List().Push(fit.room.cx).Push(fit.room.cy));
}

}  // namespace qorrcja::preview
