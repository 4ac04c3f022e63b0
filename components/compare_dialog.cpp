// What the dialog manager and the window classes do to a template's
// controls, stated once, and the comparison built on it.
#include "components/compare_dialog.h"

#include "components/hosting.h"
#include "components/module_resources.h"

#include <commctrl.h>

#include <cstdio>

namespace qorrcja {

// A predefined class stored by ordinal or by name, or a named class.
static bool IsClass(const ControlTemplate& c, const wchar_t* name)
{
    return lstrcmpiW(ClassName(c.windowClass).c_str(), name) == 0;
}

static bool IsCombo(const ControlTemplate& c)
{
    return IsClass(c, L"ComboBox") || IsClass(c, WC_COMBOBOXEXW);
}

static bool IsImageStatic(const ControlTemplate& c)
{
    DWORD type = c.style & SS_TYPEMASK;
    return IsClass(c, L"Static") && (type == SS_ICON || type == SS_BITMAP);
}

CreatedStyles StylesWhenCreated(const ControlTemplate& c)
{
    CreatedStyles s{c.style, c.exStyle};
    // The dialog manager creates every control WS_EX_NOPARENTNOTIFY.
    s.exStyle |= WS_EX_NOPARENTNOTIFY;
    // Edit, list view and tree view controls trade a border for a client edge.
    if ((IsClass(c, L"Edit") || IsClass(c, WC_LISTVIEWW) || IsClass(c, WC_TREEVIEWW)) && (s.style & WS_BORDER)) {
        s.style &= ~WS_BORDER;
        s.exStyle |= WS_EX_CLIENTEDGE;
    }
    // A combo box, an extended one too, hands its scroll bars on to its
    // drop-down list.
    if (IsCombo(c))
        s.style &= ~(WS_VSCROLL | WS_HSCROLL);
    // A tab control clips its siblings.
    if (IsClass(c, WC_TABCONTROLW))
        s.style |= WS_CLIPSIBLINGS;
    // A sunken static gains a static edge.
    if (IsClass(c, L"Static") && (s.style & SS_SUNKEN))
        s.exStyle |= WS_EX_STATICEDGE;
    return s;
}

// The size of the picture an icon or bitmap static shows, if it shows one.
static bool ImageSize(HWND control, DWORD type, SIZE* size)
{
    if (type == SS_BITMAP) {
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP bm{};
        if (bitmap == nullptr || !GetObjectW(bitmap, sizeof bm, &bm))
            return false;
        *size = {bm.bmWidth, bm.bmHeight};
        return true;
    }
    auto icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return false;
    BITMAP bm{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    *size = {bm.bmWidth, info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2};
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return true;
}

static std::string Hex(DWORD value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(value));
    return text;
}

static std::string Rect(LONG x, LONG y, LONG cx, LONG cy)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + " x " +
           std::to_string(cy) + ")";
}

std::vector<std::string> TemplateDifferences(HWND dialog, const DialogTemplate& t)
{
    std::vector<std::string> out;
    std::vector<HWND> children = Children(dialog);
    if (children.size() != t.controls.size())
        out.push_back(std::to_string(children.size()) + " controls created, the template has " +
                      std::to_string(t.controls.size()));
    for (size_t i = 0; i < children.size() && i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        HWND h = children[i];
        const std::string name = "control " + std::to_string(i) + " (" + std::to_string(c.id) + ")";
        auto differ = [&](const std::string& field, const std::string& got, const std::string& expected) {
            if (got != expected)
                out.push_back(name + " " + field + ": created " + got + ", template gives " + expected);
        };
        // Standard records keep -1 as 0xFFFF, extended ones as -1, and the
        // created control reports the identifier as stored.
        differ("identifier", std::to_string(static_cast<DWORD>(GetDlgCtrlID(h))), std::to_string(c.id));
        differ("class", Utf8(ClassOf(h)), Utf8(ClassName(c.windowClass)));
        CreatedStyles expected = StylesWhenCreated(c);
        differ("style", Hex(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE))), Hex(expected.style));
        differ("extended style", Hex(static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE))), Hex(expected.exStyle));
        // A combo box shows its selection, not the template's text; a picture
        // names its image by number.
        bool combo = IsCombo(c);
        if (!combo && !c.text.isOrdinal)
            differ("text", "\"" + Utf8(TextOf(h)) + "\"", "\"" + Utf8(c.text.text) + "\"");
        // The dialog manager maps position and size separately. An icon or
        // bitmap static that shows an image takes the image's size unless it
        // centres the image or keeps its own size; a combo box's height is
        // that of its list when dropped down.
        RECT place = DialogUnitsToPixels(dialog, c.x, c.y, 0, 0);
        RECT size = DialogUnitsToPixels(dialog, 0, 0, c.cx, c.cy);
        SIZE want{size.right, size.bottom};
        SIZE image{};
        if (IsImageStatic(c) && !(c.style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) &&
            ImageSize(h, c.style & SS_TYPEMASK, &image))
            want = image;
        RECT got = RectIn(dialog, h);
        LONG height = combo ? want.cy : got.bottom - got.top;
        differ("place", Rect(got.left, got.top, got.right - got.left, height),
               Rect(place.left, place.top, want.cx, want.cy));
    }
    return out;
}

}  // namespace qorrcja
