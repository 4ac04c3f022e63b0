// Renders a resource library's dialogs as Windows draws them and dumps its
// strings and images, for the catalogue page:
//
//   preview.exe LIBRARY OUTDIR [--only=ID,ID,...] [--strings=ID,ID,...] [--part=K/N]
//               [--sheet-caption=TEXT]
//
// --sheet-caption is the caption of the sheet a page is shown in (the
// language's own word, from tools/lib/languages.toml; the hosting's default
// otherwise).
// --part=K/N renders the K-th of N shares of the dialogs (0 <= K < N, every
// N-th from the K-th on), so that N processes render a library side by side;
// only share 0 writes the strings, bitmaps, icons and the cursor. Progress
// goes to standard output, a line each: "total DIALOGS PICTURES" first, then
// "dialog ID" and "picture ID" as each is done.
// Each modal dialog is created from its raw template, each property-sheet
// page (a template with WS_CHILD) inside a one-page property sheet whose tab
// shows the page's caption. Windows are captured from the screen (the window
// must be on a real display) into 24-bit BMP files:
//   dialog-ID.bmp        the dialog or sheet as the template leaves it
//   dialog-ID-all.bmp    the same with every hidden control shown
//   dialog-ID-page.bmp   a page alone, as placed in its sheet
//   dialog-ID-filled.bmp the dialog or sheet filled as its component fills
//                        it (qorrcja::FillMap), for templates the map names
//   dialog-ID-filled-CONTROL.bmp  the same with drop-down list CONTROL open,
//                        its list (a popup of its own) taken in
// Bitmaps, icon images and the cursor are written as BMP, ICO and CUR files;
// everything else goes to OUTDIR\manifest.json (UTF-8), whose members
// tools/preview/manifest.schema.json documents. A resource in several
// languages gets pictures of each, named with the language.
#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "components/fill_map.h"
#include "components/fill_map_data.h"
#include "components/hosting.h"
#include "reader/icon_group.h"
#include "components/module_resources.h"
#include "tools/artwork/image_files.h"
#include "tools/preview/screen_capture.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Where windows are placed for capture; the virtual screen is larger than
// any dialog of the catalogue.
constexpr int kLeft = 16;
constexpr int kTop = 16;

using qorrcja::Utf8;

// A text as a JSON string, a lone surrogate replaced first as the system's
// conversion replaces it: the catalogue's reader would take "\uD800" but
// could not write it into the UTF-8 page.
std::string Json(const std::wstring& w)
{
    return qorrcja::Quoted(qorrcja::Wide(Utf8(w)));
}

void WriteBytes(const std::wstring& path, const void* data, size_t size)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (f == nullptr)
        throw std::runtime_error("cannot write " + Utf8(path));
    fwrite(data, 1, size, f);
    fclose(f);
}

// Brings a window to the front at the capture place and lets it paint.
void Settle(HWND window)
{
    SetWindowPos(window, HWND_TOPMOST, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    qorrcja::PumpUntilIdle();
    // Drawn as the active window, as a dialog is when it opens.
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qorrcja::PumpUntilIdle();
}

void CaptureScreen(const RECT& r, const std::wstring& path)
{
    std::vector<uint8_t> file = qorrcja::CaptureScreenBmp(r);
    WriteBytes(path, file.data(), file.size());
}

void Capture(HWND window, const std::wstring& path)
{
    RECT r;
    GetWindowRect(window, &r);
    if (r.right > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN))
        fprintf(stderr, "%s: the window reaches beyond the screen and is cut off\n", Utf8(path).c_str());
    CaptureScreen(r, path);
}

// Takes the defaults, except that the frame always looks active, as a dialog
// does when it has just opened, whichever window the display thinks active.
INT_PTR CALLBACK PreviewProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam)
{
    if (message == WM_NCACTIVATE) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, DefWindowProcW(hwnd, WM_NCACTIVATE, TRUE, lparam));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// How much room a control's text needs and has, in the control's font, as
// the control draws it. `measured` is false for controls that draw no text
// of the template's (pictures, frames, lists, edit fields, combo boxes).
struct TextFit {
    bool measured = false;
    SIZE need{};
    SIZE room{};
};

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
            fit.room = {w - 2 * 7, h};
            fit.need = Measure(control, text, DT_SINGLELINE, w);
            return fit;
        }
        bool box = (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                    type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON) &&
                   !(style & BS_PUSHLIKE);
        if (box) {
            // The box, then a gap, then the text.
            int mark = GetSystemMetrics(SM_CXMENUCHECK) + 4;
            fit.room = {w - mark, h};
        } else {
            // Inside the 3-D border and the focus rectangle; the text is
            // centred on the height and may reach into the border.
            fit.room = {w - 2 * 3, h - 2};
        }
        fit.need = Measure(control, text, multi ? DT_WORDBREAK : DT_SINGLELINE, fit.room.cx);
        return fit;
    }
    return fit;
}

void WriteControls(std::ostream& out, HWND dialog, const qorrcja::DialogTemplate& t, const std::vector<HWND>& children)
{
    out << "\"controls\":[";
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const qorrcja::ControlTemplate& c = t.controls[i];
        HWND h = i < children.size() ? children[i] : nullptr;
        int id = t.extended ? int(c.id) : short(WORD(c.id));
        std::wstring cls = qorrcja::ClassName(c.windowClass);
        std::wstring text = c.text.isOrdinal ? std::wstring() : c.text.text;
        out << (i ? "," : "") << "\n  {\"id\":" << id << ",\"class\":" << Json(cls)
            << ",\"style\":" << c.style << ",\"exStyle\":" << c.exStyle;
        if (c.text.isOrdinal)
            out << ",\"image\":" << c.text.ordinal;
        else
            out << ",\"text\":" << Json(text);
        out << ",\"du\":[" << c.x << "," << c.y << "," << c.cx << "," << c.cy << "]"
            << ",\"hidden\":" << ((c.style & WS_VISIBLE) ? "false" : "true");
        if (h != nullptr) {
            RECT r = qorrcja::RectIn(dialog, h);
            out << ",\"px\":[" << r.left << "," << r.top << "," << r.right - r.left << "," << r.bottom - r.top
                << "]";
            TextFit fit = FitOf(h, qorrcja::ClassOf(h), DWORD(GetWindowLongW(h, GWL_STYLE)), text);
            if (fit.measured)
                out << ",\"need\":[" << fit.need.cx << "," << fit.need.cy << "],\"room\":[" << fit.room.cx << ","
                    << fit.room.cy << "]";
        }
        out << "}";
    }
    out << "]";
}

// Shows every hidden control; returns whether there was one.
bool ShowHidden(const std::vector<HWND>& children)
{
    bool any = false;
    for (HWND h : children)
        if (!IsWindowVisible(h)) {
            ShowWindow(h, SW_SHOWNA);
            any = true;
        }
    return any;
}

std::string Rect(HWND h, HWND relativeTo)
{
    RECT r;
    GetWindowRect(h, &r);
    if (relativeTo != nullptr) {
        RECT base;
        GetWindowRect(relativeTo, &base);
        OffsetRect(&r, -base.left, -base.top);
    }
    std::ostringstream s;
    s << "[" << r.left << "," << r.top << "," << r.right - r.left << "," << r.bottom - r.top << "]";
    return s.str();
}

// What the filled controls show, measured in each control's font the way it
// draws its items, for the fit findings of the catalogue.

// A list box draws an item's text one pixel in from the item's left edge.
constexpr int kListTextInset = 1;
// A list view draws a label's text this far in from the label's left edge.
constexpr int kLabelPadding = 5;

const char* FormName(qorrcja::FillForm form)
{
    switch (form) {
    case qorrcja::FillForm::ComboItems: return "combo";
    case qorrcja::FillForm::ListBoxItems: return "listbox";
    case qorrcja::FillForm::ListViewItems: return "listview";
    case qorrcja::FillForm::TreeItems: return "tree";
    case qorrcja::FillForm::Text: return "text";
    }
    return "?";
}

// The string numbers behind a text the control shows: for a list item, the
// entry's string that shows as that text (a sorted control reorders them);
// for a value text, every string it was composed from.
std::vector<UINT> StringsOf(HMODULE lib, const qorrcja::FillEntry& entry, const std::wstring& text)
{
    if (entry.form == qorrcja::FillForm::Text)
        return entry.strings;
    std::vector<UINT> found;
    for (UINT id : entry.strings) {
        qorrcja::FillEntry one = entry;
        one.strings = {id};
        std::vector<std::wstring> shown = qorrcja::FilledTexts(lib, one);
        if (!shown.empty() && shown.front() == text)
            found.push_back(id);
    }
    return found;
}

// The string numbers behind a list view's second-column text.
std::vector<UINT> DetailStringsOf(HMODULE lib, const qorrcja::FillEntry& entry, const std::wstring& text)
{
    std::vector<UINT> found;
    for (size_t i = 0; i < entry.strings.size() && i < entry.details.size(); ++i) {
        qorrcja::FillEntry one = entry;
        one.strings = {entry.strings[i]};
        one.details = {entry.details[i]};
        std::vector<std::wstring> shown = qorrcja::FilledDetails(lib, one);
        if (entry.details[i] != 0 && !shown.empty() && shown.front() == text &&
            std::find(found.begin(), found.end(), entry.details[i]) == found.end())
            found.push_back(entry.details[i]);
    }
    return found;
}

std::string Numbers(const std::vector<UINT>& numbers)
{
    std::string s = "[";
    for (size_t i = 0; i < numbers.size(); ++i)
        s += (i ? "," : "") + std::to_string(numbers[i]);
    return s + "]";
}

// The items of a tree from `first` on, parents before their children, each
// expanded so that its children have a place on the control.
void CollectTree(HWND tree, HTREEITEM first, std::vector<HTREEITEM>& all)
{
    for (HTREEITEM h = first; h != nullptr; h = qorrcja::NextItem(tree, h, TVGN_NEXT)) {
        all.push_back(h);
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(h));
        CollectTree(tree, qorrcja::NextItem(tree, h, TVGN_CHILD), all);
    }
}

bool DropsDown(HWND combo)
{
    DWORD type = DWORD(GetWindowLongW(combo, GWL_STYLE)) & 3;
    return type == CBS_DROPDOWN || type == CBS_DROPDOWNLIST;
}

// Opens or closes a drop-down combo box's list and lets both paint.
void Drop(HWND combo, bool open)
{
    SendMessageW(combo, CB_SHOWDROPDOWN, open, 0);
    qorrcja::PumpUntilIdle();
}

// The list of a combo box: its own window, a popup for a drop-down list.
HWND ListOf(HWND combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// The window that holds a filled control's items: an extended combo box
// keeps them in a combo box inside it.
HWND ItemsWindow(HWND dialog, const qorrcja::FillEntry& entry)
{
    HWND h = GetDlgItem(dialog, entry.control);
    if (h != nullptr && entry.form == qorrcja::FillForm::ComboItems && qorrcja::ClassOf(h) == WC_COMBOBOXEXW)
        h = reinterpret_cast<HWND>(SendMessageW(h, CBEM_GETCOMBOCONTROL, 0, 0));
    return h;
}

// One filled control's items with what each needs and has, as JSON; a
// drop-down combo box is measured with its list open, which is how its
// width and its scroll bar are those the user sees.
void WriteFilledControl(std::ostream& out, HWND dialog, HMODULE lib, const qorrcja::FillEntry& entry)
{
    HWND control = GetDlgItem(dialog, entry.control);
    HWND h = ItemsWindow(dialog, entry);
    out << "{\"id\":" << entry.control << ",\"class\":" << Json(control ? qorrcja::ClassOf(control) : std::wstring())
        << ",\"form\":\"" << FormName(entry.form) << "\"";
    if (h == nullptr) {
        out << ",\"missing\":true,\"items\":[]}";
        return;
    }
    DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
    bool hidden = !(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE);
    out << ",\"hidden\":" << (hidden ? "true" : "false");
    std::ostringstream items;
    int n = 0;
    auto item = [&](const std::wstring& text) {
        items << (n++ ? "," : "") << "\n    {\"strings\":" << Numbers(StringsOf(lib, entry, text))
              << ",\"text\":" << Json(text);
    };
    RECT client;
    GetClientRect(h, &client);
    switch (entry.form) {
    case qorrcja::FillForm::ComboItems:
    case qorrcja::FillForm::ListBoxItems: {
        bool combo = entry.form == qorrcja::FillForm::ComboItems;
        HWND list = combo ? ListOf(h) : h;
        bool drop = combo && DropsDown(h);
        if (drop)
            Drop(h, true);
        RECT room{};
        if (list != nullptr)
            GetClientRect(list, &room);
        // The client area of the open list leaves out its scroll bar when
        // the list has more items than it shows.
        int count = int(SendMessageW(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring text = combo ? qorrcja::ComboItem(control, i) : qorrcja::ListBoxItem(h, i);
            item(text);
            SIZE need = Measure(list ? list : h, text, DT_SINGLELINE | DT_NOPREFIX, 0);
            items << ",\"need\":" << need.cx << ",\"room\":" << room.right - kListTextInset << "}";
        }
        if (drop) {
            out << ",\"droppedWidth\":" << SendMessageW(h, CB_GETDROPPEDWIDTH, 0, 0)
                << ",\"listClient\":" << room.right;
            Drop(h, false);
        }
        break;
    }
    case qorrcja::FillForm::ListViewItems: {
        bool scrolls = !(style & LVS_NOSCROLL);
        out << ",\"scrolls\":" << (scrolls ? "true" : "false");
        int count = int(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
        // Each item's label, then its second column's text where it has one.
        auto measure = [&](int i, int column) {
            std::wstring text = qorrcja::ListViewItem(h, i, column);
            if (column == 0)
                item(text);
            else if (text.empty())
                return;
            else
                items << (n++ ? "," : "") << "\n    {\"strings\":" << Numbers(DetailStringsOf(lib, entry, text))
                      << ",\"text\":" << Json(text) << ",\"subItem\":" << column;
            RECT label{};
            label.top = column;
            label.left = LVIR_LABEL;
            SendMessageW(h, column == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT, i,
                         reinterpret_cast<LPARAM>(&label));
            int left = label.left + kLabelPadding;
            int need = int(SendMessageW(h, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
            items << ",\"need\":" << need << ",\"column\":" << label.right - left
                  << ",\"client\":" << client.right - left << "}";
        };
        for (int i = 0; i < count; ++i) {
            measure(i, 0);
            if (!entry.details.empty())
                measure(i, 1);
        }
        break;
    }
    case qorrcja::FillForm::TreeItems: {
        bool scrolls = !(style & TVS_NOHSCROLL);
        out << ",\"scrolls\":" << (scrolls ? "true" : "false");
        std::vector<HTREEITEM> all;
        CollectTree(h, qorrcja::NextItem(h, nullptr, TVGN_ROOT), all);
        for (HTREEITEM t : all) {
            std::wstring text = qorrcja::TreeItem(h, t);
            item(text);
            // The item's text rectangle, its padding included.
            RECT r{};
            memcpy(&r, &t, sizeof t);
            SendMessageW(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
            items << ",\"need\":" << r.right - r.left << ",\"client\":" << client.right - r.left << "}";
        }
        break;
    }
    case qorrcja::FillForm::Text: {
        // A text that wraps needs lines; its width on one line says by how
        // much it is wider than the control.
        auto fits = [&](std::ostream& to, const std::wstring& text) {
            TextFit fit = FitOf(h, qorrcja::ClassOf(h), style, text);
            if (!fit.measured)
                return;
            bool plain = (style & SS_NOPREFIX) && _wcsicmp(qorrcja::ClassOf(h).c_str(), L"Static") == 0;
            UINT prefix = plain ? DT_NOPREFIX : 0;
            SIZE line = Measure(h, text, DT_SINGLELINE | DT_EXPANDTABS | prefix, 0);
            to << ",\"need\":[" << fit.need.cx << "," << fit.need.cy << "],\"room\":[" << fit.room.cx << ","
               << fit.room.cy << "],\"line\":" << line.cx;
        };
        std::wstring text = qorrcja::TextOf(h);
        item(text);
        fits(items, text);
        items << "}";
        // The texts the control shows in other states, measured in its font
        // and rectangle as it would draw them, without being put into it.
        std::ostringstream others;
        int k = 0;
        for (const qorrcja::FillEntry& alternative : qorrcja::AlternativeEntries(entry)) {
            // An alternative the library lacks is a text no state shows.
            if (!qorrcja::LoadText(lib, alternative.strings.front()))
                continue;
            std::wstring shown = qorrcja::FilledTexts(lib, alternative).front();
            others << (k++ ? "," : "") << "\n    {\"strings\":" << Numbers(alternative.strings)
                   << ",\"text\":" << Json(shown);
            fits(others, shown);
            others << "}";
        }
        if (k > 0)
            out << ",\"alternatives\":[" << others.str() << "]";
        break;
    }
    }
    out << ",\"items\":[" << items.str() << "]}";
}

// The screen rectangle of a window and, where it is open, the list it drops.
RECT WithList(HWND window, HWND list)
{
    RECT r, l;
    GetWindowRect(window, &r);
    if (list != nullptr && IsWindowVisible(list)) {
        GetWindowRect(list, &l);
        UnionRect(&r, &r, &l);
    }
    return r;
}

// " (error N)" for a Windows error code, nothing for none.
std::string ErrorNote(DWORD error)
{
    return error == 0 ? std::string() : " (error " + std::to_string(error) + ")";
}

// Whether the fill map puts anything into a template: strings, column
// headings or tabs, or pictures.
// One resource of a type in one language, numbered or named, as the
// manifest and the picture files name it.
struct Item {
    WORD id = 0;             // 0 for a named resource
    std::wstring name;       // empty for a numbered one
    WORD lang = 0;
    bool severalLanguages = false;

    bool Named() const { return !name.empty(); }
};

std::string LangHex(WORD lang)
{
    char hex[8];
    snprintf(hex, sizeof hex, "%04X", lang);
    return hex;
}

// A name as part of a file name and an anchor: ASCII letters, digits and
// "_" as they are, anything else as "_", and then, so that two names that
// differ only there stay apart (and "A B" from "A_B"), a hash of the name.
std::string FileSafe(const std::wstring& name)
{
    std::string safe;
    bool changed = false;
    uint32_t hash = 2166136261u;  // FNV-1a over the UTF-16 units
    for (wchar_t c : name) {
        bool kept = c < 128 && (iswalnum(c) || c == L'_');
        safe += kept ? char(c) : '_';
        changed = changed || !kept;
        hash = (hash ^ uint32_t(c)) * 16777619u;
    }
    if (changed || name.find(L'_') != std::wstring::npos) {
        char tail[16];
        snprintf(tail, sizeof tail, "-%08x", unsigned(hash));
        safe += tail;
    }
    return safe;
}

// The stem of an item's picture files and its anchor in the page, unique
// in the library: "dialog-200", with the language where the resource has
// more than one ("dialog-200-0409"), "dialog-name-ABOUT" for a named one.
std::string Key(const char* kind, const Item& r)
{
    std::string key = std::string(kind) + "-" + (r.Named() ? "name-" + FileSafe(r.name) : std::to_string(r.id));
    return r.severalLanguages ? key + "-" + LangHex(r.lang) : key;
}

// How findings and headings name an item: "dialog 200", "dialog 200 0409",
// "dialog \"ABOUT\"".
std::string Label(const char* kind, const Item& r)
{
    std::string label = std::string(kind) + " " + (r.Named() ? Json(r.name) : std::to_string(r.id));
    return r.severalLanguages ? label + " " + LangHex(r.lang) : label;
}

// A language's tag as the system names it ("de-DE"), for the page to mark
// the texts of each language with; empty for the neutral language.
std::string LocaleName(WORD lang)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
    if (PRIMARYLANGID(lang) == LANG_NEUTRAL ||
        LCIDToLocaleName(MAKELCID(lang, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return "";
    return Utf8(name);
}

// The members every item of the manifest starts with.
std::string ItemJson(const char* kind, const Item& r)
{
    return "\"id\":" + (r.Named() ? Json(r.name) : std::to_string(r.id)) + ",\"lang\":" + std::to_string(r.lang) +
           ",\"locale\":" + Json(qorrcja::Wide(LocaleName(r.lang))) + ",\"key\":\"" + Key(kind, r) +
           "\",\"label\":" + Json(qorrcja::Wide(Label(kind, r)));
}

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR list)
{
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(lang);
    return TRUE;
}

// Every resource of a type in each of its languages: the numbered ones in
// number order, then the named ones.
std::vector<Item> Items(HMODULE lib, LPCWSTR type)
{
    std::vector<Item> items;
    for (const qorrcja::ResourceName& r : qorrcja::ResourceNames(lib, type))
        items.push_back({r.id, L"", r.lang, false});
    for (const std::wstring& name : qorrcja::NamedResources(lib, type)) {
        std::vector<WORD> langs;
        EnumResourceLanguagesW(lib, type, name.c_str(), AddLanguage, reinterpret_cast<LONG_PTR>(&langs));
        for (WORD lang : langs)
            items.push_back({0, name, lang, false});
    }
    for (Item& a : items)
        for (const Item& b : items)
            if (&a != &b && a.id == b.id && a.name == b.name)
                a.severalLanguages = true;
    return items;
}

// An item's bytes as the loader gives them; nullopt when it has gone.
std::optional<std::vector<uint8_t>> Bytes(HMODULE lib, LPCWSTR type, const Item& r)
{
    if (!r.Named())
        return qorrcja::RawResource(lib, type, r.id, r.lang);
    HRSRC found = FindResourceExW(lib, type, r.name.c_str(), r.lang);
    HGLOBAL loaded = found ? LoadResource(lib, found) : nullptr;
    const uint8_t* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return std::vector<uint8_t>(data, data + SizeofResource(lib, found));
}

std::wstring Wide(const std::string& s)
{
    return qorrcja::Wide(s);
}

// Whether the fill map puts anything into a template: strings, column
// headings or tabs, or pictures.
bool IsFilled(WORD id)
{
    for (const qorrcja::FillHeadings& h : qorrcja::FillHeadingsMap())
        if (h.dialog == id)
            return true;
    for (const qorrcja::FillPicture& p : qorrcja::FillPictures())
        if (p.dialog == id)
            return true;
    return !qorrcja::FillEntries(id).empty();
}

// Whether a component shows the template at all, as the fill map says: a
// placeholder no component shows has its findings counted, not listed.
bool ShownByComponents(const Item& r)
{
    if (r.Named())
        return true;
    for (const qorrcja::fill_data::Template& t : qorrcja::fill_data::Templates())
        if (t.dialog.number == r.id)
            return t.kind != qorrcja::fill_data::Kind::NotShown;
    return true;
}

// The template filled as its component fills it: the picture, one more for
// each drop-down list with the list open, and each filled control's items
// with their fit, as the "filled" member of the dialog's JSON. The fill map
// names templates by number.
// The sheet caption --sheet-caption names; empty for the hosting's own.
std::wstring& SheetCaption()
{
    static std::wstring caption;
    return caption;
}

void RenderFilled(std::ostream& out, HMODULE lib, const Item& r, const std::vector<uint8_t>& bytes,
                  const std::wstring& dir)
{
    if (r.Named() || !IsFilled(r.id))
        return;
    const WORD id = r.id;
    std::vector<qorrcja::FillEntry> entries = qorrcja::FillEntries(id);
    std::string name = Key("dialog", r) + "-filled";
    std::wstring base = dir + L"\\" + Wide(name);
    qorrcja::Hosting how;
    how.proc = PreviewProc;
    how.bytes = &bytes;
    if (!SheetCaption().empty())
        how.sheetCaption = SheetCaption().c_str();
    qorrcja::HostedDialog hosted(lib, id, how);
    HWND window = hosted.Top(), dialog = hosted.Window();
    if (dialog == nullptr)
        throw std::runtime_error("the dialog manager refuses the template filled" + ErrorNote(hosted.Dialog()->Error()));
    qorrcja::FillDialog(dialog, lib, id);
    Settle(window);
    Capture(window, base + L".bmp");
    out << ",\"filled\":{\"picture\":\"" << name << ".png\",\"window\":" << Rect(window, nullptr) << ",\"open\":[";
    int opened = 0;
    for (const qorrcja::FillEntry& e : entries) {
        HWND combo = ItemsWindow(dialog, e);
        if (e.form != qorrcja::FillForm::ComboItems || combo == nullptr || !DropsDown(combo))
            continue;
        // A combo box the template hides is opened as its component shows it.
        HWND control = GetDlgItem(dialog, e.control);
        bool hidden = !IsWindowVisible(control);
        if (hidden)
            ShowWindow(control, SW_SHOWNA);
        SetFocus(combo);
        Drop(combo, true);
        HWND list = ListOf(combo);
        RECT rect = WithList(window, list);
        std::wstring suffix = L"-" + std::to_wstring(e.control);
        CaptureScreen(rect, base + suffix + L".bmp");
        RECT outer;
        GetWindowRect(window, &outer);
        out << (opened++ ? "," : "") << "{\"control\":" << e.control << ",\"picture\":\"" << name << "-"
            << e.control << ".png\",\"rect\":[" << rect.left - outer.left << "," << rect.top - outer.top << ","
            << rect.right - rect.left << "," << rect.bottom - rect.top << "]}";
        Drop(combo, false);
        if (hidden)
            ShowWindow(control, SW_HIDE);
    }
    out << "],\"controls\":[";
    for (size_t i = 0; i < entries.size(); ++i) {
        out << (i ? "," : "") << "\n  ";
        WriteFilledControl(out, dialog, lib, entries[i]);
    }
    out << "]}";
}

// One template in one language: the template that language's resource
// holds, not the one FindResource would pick for the prefix's locale.
void RenderDialog(std::ostream& out, HMODULE lib, const Item& r, const std::wstring& dir)
{
    auto bytes = Bytes(lib, RT_DIALOG, r);
    if (!bytes)
        throw std::runtime_error(Label("dialog", r) + " is absent");
    qorrcja::DialogTemplate t = qorrcja::ParseDialog(*bytes).value();
    std::string name = Key("dialog", r);
    std::wstring base = dir + L"\\" + Wide(name);

    qorrcja::Hosting how;
    how.proc = PreviewProc;
    how.bytes = &*bytes;
    if (!SheetCaption().empty())
        how.sheetCaption = SheetCaption().c_str();
    auto hosted = std::make_unique<qorrcja::HostedDialog>(lib, r.id, how);
    bool page = hosted->Sheet() != nullptr;
    HWND window = hosted->Top(), dialog = hosted->Window();
    if (dialog == nullptr)
        throw std::runtime_error("the dialog manager refuses the template" + ErrorNote(hosted->Dialog()->Error()));
    Settle(window);
    Capture(window, base + L".bmp");
    if (page)
        Capture(dialog, base + L"-page.bmp");

    std::vector<HWND> children = qorrcja::Children(dialog);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    RECT client;
    GetClientRect(dialog, &client);
    // Where the dialog's client area starts in the window picture.
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    RECT outer;
    GetWindowRect(window, &outer);

    out << "{" << ItemJson("dialog", r) << ",\"shown\":" << (ShownByComponents(r) ? "true" : "false")
        << ",\"caption\":" << Json(t.caption) << ",\"kind\":\"" << (page ? "page" : "dialog")
        << "\",\"extended\":" << (t.extended ? "true" : "false") << ",\"style\":" << t.style
        << ",\"exStyle\":" << t.exStyle << ",\"du\":[" << t.x << "," << t.y << "," << t.cx << "," << t.cy << "]"
        << ",\"font\":" << Json(t.face) << ",\"points\":" << t.pointSize << ",\"baseUnits\":[" << units.right
        << "," << units.bottom << "],\"client\":[" << client.right << "," << client.bottom << "]"
        << ",\"clientOrigin\":[" << origin.x - outer.left << "," << origin.y - outer.top << "]"
        << ",\"window\":" << Rect(window, nullptr) << ",\"picture\":\"" << name << ".png\"";
    if (page) {
        out << ",\"tabLabel\":" << Json(hosted->Sheet()->TabLabel()) << ",\"pageRect\":" << Rect(dialog, window) << ",\"pagePicture\":\""
            << name << "-page.png\"";
    }
    // The controls the template lays over others on purpose.
    std::string overlays;
    for (const qorrcja::fill_data::Overlay& o : qorrcja::fill_data::Overlays())
        if (!r.Named() && o.dialog.number == r.id)
            overlays += (overlays.empty() ? "[" : ",[") + std::to_string(o.control.number) + "," +
                        std::to_string(o.under.number) + "]";
    if (!overlays.empty())
        out << ",\"overlays\":[" << overlays << "]";
    out << ",";
    WriteControls(out, dialog, t, children);
    if (ShowHidden(children)) {
        Settle(window);
        Capture(window, base + L"-all.bmp");
        out << ",\"pictureAll\":\"" << name << "-all.png\"";
    }
    // The filled dialog starts again from the template, hidden controls
    // hidden, as its component creates it.
    hosted.reset();
    RenderFilled(out, lib, r, *bytes, dir);
    out << "}";
}

// One line of progress, seen at once by whoever reads it.
void Progress(const std::string& line)
{
    fputs((line + "\n").c_str(), stdout);
    fflush(stdout);
}

void WriteStrings(std::ostream& out, HMODULE lib)
{
    std::vector<qorrcja::StringEntry> strings = qorrcja::StoredStrings(lib);
    std::map<UINT, int> languages;
    for (const qorrcja::StringEntry& s : strings)
        ++languages[s.id];
    out << "\"strings\":[";
    bool first = true;
    for (const qorrcja::StringEntry& s : strings) {
        Item r{WORD(s.id), L"", s.lang, languages[s.id] > 1};
        out << (first ? "" : ",") << "\n  {\"id\":" << s.id << ",\"lang\":" << s.lang
            << ",\"locale\":" << Json(qorrcja::Wide(LocaleName(s.lang))) << ",\"key\":\""
            << Key("string", r) << "\",\"text\":" << Json(s.text) << "}";
        first = false;
    }
    out << "]";
}

// A picture as a 32-bit top-down file of its decoded pixels, with alpha:
// for the forms the catalogue's image library does not read (52- and
// 56-byte headers, masks in an order of their own).
std::vector<uint8_t> DecodedBitmapFile(const qorrcja::Dib& d)
{
    std::vector<uint8_t> packed;
    qorrcja::PutLe32(packed, 108);
    qorrcja::PutLe32(packed, uint32_t(d.width));
    qorrcja::PutLe32(packed, uint32_t(-d.rows));
    qorrcja::PutLe16(packed, 1);
    qorrcja::PutLe16(packed, 32);
    qorrcja::PutLe32(packed, 3);   // bit fields
    qorrcja::PutLe32(packed, uint32_t(4 * d.width * d.rows));
    for (int i = 0; i < 4; ++i)
        qorrcja::PutLe32(packed, 0);
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        qorrcja::PutLe32(packed, mask);
    qorrcja::PutLe32(packed, 0x73524742);   // "sRGB"
    packed.resize(108);
    for (int y = 0; y < d.rows; ++y)
        for (int x = 0; x < d.width; ++x) {
            const qorrcja::Colour c = d.At(x, y);
            packed.insert(packed.end(), {c.b, c.g, c.r, d.Alpha(x, y)});
        }
    return qorrcja::BitmapFile(packed, 108);
}

// A picture the readers cannot decode, with why, in place of its picture.
std::string NotPictured(const qorrcja::ParseError& error)
{
    return ",\"notPictured\":" + Json(Wide(error.what()));
}

void WriteBitmaps(std::ostream& out, HMODULE lib, const std::wstring& dir)
{
    out << "\"bitmaps\":[";
    bool first = true;
    for (const Item& r : Items(lib, RT_BITMAP)) {
        std::vector<uint8_t> bytes = Bytes(lib, RT_BITMAP, r).value_or(std::vector<uint8_t>());
        std::string name = Key("bitmap", r);
        out << (first ? "" : ",") << "\n  {" << ItemJson("bitmap", r) << ",\"bytes\":" << bytes.size();
        first = false;
        auto dib = qorrcja::ParseDib(bytes, false);
        if (!dib) {
            out << NotPictured(dib.error()) << "}";
            continue;
        }
        const bool stored = dib->headerSize <= 40 && dib->compression != qorrcja::kBiBitfields &&
                            dib->compression != qorrcja::kBiAlphaBitfields;
        std::vector<uint8_t> file =
            stored ? qorrcja::BitmapFile(dib->bytes, uint32_t(dib->pixels)) : DecodedBitmapFile(*dib);
        WriteBytes(dir + L"\\" + Wide(name) + L".bmp", file.data(), file.size());
        out << ",\"width\":" << dib->width << ",\"height\":" << dib->rows << ",\"bits\":" << dib->bpp
            << ",\"file\":\"" << name << ".png\"}";
        Progress("picture " + name);
    }
    out << "]";
}

// Icon images by group, then the cursor images by group, each written as a
// one-image .ico or .cur file; an image the readers cannot decode is listed
// with the reason.
void WriteIcons(std::ostream& out, HMODULE lib, const std::wstring& dir, bool cursors)
{
    LPCWSTR groupType = cursors ? RT_GROUP_CURSOR : RT_GROUP_ICON;
    LPCWSTR imageType = cursors ? RT_CURSOR : RT_ICON;
    const char* kind = cursors ? "cursor" : "icon";
    out << (cursors ? "\"cursors\":[" : "\"icons\":[");
    bool first = true;
    std::vector<Item> images = Items(lib, imageType);
    std::set<size_t> seen;  // the images listed, by their place in `images`
    // The group's number and one image, in the image's language.
    auto emit = [&](const std::string& group, size_t index) {
        const Item& image = images[index];
        std::vector<uint8_t> data = Bytes(lib, imageType, image).value_or(std::vector<uint8_t>());
        std::string number = image.Named() ? "name-" + FileSafe(image.name) : std::to_string(image.id);
        std::string name = std::string(kind) + "-" + group + "-" + number +
                           (image.severalLanguages ? "-" + LangHex(image.lang) : "");
        // "icon 100, image 1", with the language where the image has several.
        std::string label = std::string(kind) + " " + group + ", image " +
                            (image.Named() ? Json(image.name) : std::to_string(image.id)) +
                            (image.severalLanguages ? " " + LangHex(image.lang) : "");
        out << (first ? "" : ",") << "\n  {\"group\":" << group << ",\"id\":"
            << (image.Named() ? Json(image.name) : std::to_string(image.id)) << ",\"lang\":" << image.lang
            << ",\"key\":\"" << name << "\",\"label\":" << Json(Wide(label));
        first = false;
        seen.insert(index);
        // A cursor image starts with its hot spot, then the picture.
        std::optional<qorrcja::CursorImage> cursor;
        std::optional<qorrcja::Dib> dib;
        if (cursors) {
            auto parsed = qorrcja::ParseCursorImage(data);
            if (!parsed) {
                out << NotPictured(parsed.error()) << "}";
                return;
            }
            cursor = *parsed;
            dib = cursor->dib;
        } else {
            auto parsed = qorrcja::ParseDib(data, true);
            if (!parsed) {
                out << NotPictured(parsed.error()) << "}";
                return;
            }
            dib = *parsed;
        }
        const size_t skip = cursors ? 4 : 0;
        const WORD hotX = cursor ? cursor->hotX : 0, hotY = cursor ? cursor->hotY : 0;
        int height = dib->rows;  // without the mask
        qorrcja::DirectoryImage entry{dib->width, height, dib->bpp, hotX, hotY,
                                      std::vector<uint8_t>(data.begin() + skip, data.end())};
        std::vector<uint8_t> file = cursors ? qorrcja::CursorFile({entry}) : qorrcja::IconFile({entry});
        WriteBytes(dir + L"\\" + Wide(name) + (cursors ? L".cur" : L".ico"), file.data(), file.size());
        out << ",\"width\":" << dib->width << ",\"height\":" << height << ",\"bits\":" << dib->bpp;
        if (cursors)
            out << ",\"hotSpot\":[" << hotX << "," << hotY << "]";
        out << ",\"file\":\"" << name << ".png\"}";
        Progress("picture " + name);
    };
    for (const Item& g : Items(lib, groupType)) {
        auto directory = qorrcja::ParseGroupDirectory(Bytes(lib, groupType, g).value_or(std::vector<uint8_t>()),
                                                      cursors);
        if (!directory)
            continue;
        // A named group is listed by its number 0; its images keep theirs.
        std::string group = g.Named() ? "0" : std::to_string(g.id);
        for (const qorrcja::GroupEntry& e : directory->entries)
            for (size_t i = 0; i < images.size(); ++i)
                if (!images[i].Named() && images[i].id == e.image && !seen.count(i) &&
                    (images[i].lang == g.lang || !images[i].severalLanguages))
                    emit(group, i);
    }
    // Images that no group names (named ones among them) are listed too,
    // under group 0.
    for (size_t i = 0; i < images.size(); ++i)
        if (!seen.count(i))
            emit("0", i);
    out << "]";
}

std::set<int> ParseOnly(const std::wstring& list)
{
    std::set<int> ids;
    std::wistringstream in(list);
    std::wstring item;
    while (std::getline(in, item, L','))
        if (!item.empty())
            ids.insert(_wtoi(item.c_str()));
    return ids;
}

// Whether the fill map puts one of these strings into a template.
bool FillsWith(WORD id, const std::set<int>& strings)
{
    auto any = [&](const std::vector<UINT>& numbers) {
        for (UINT n : numbers)
            if (strings.count(int(n)))
                return true;
        return false;
    };
    for (const qorrcja::FillEntry& e : qorrcja::FillEntries(id))
        if (any(e.strings) || any(e.details) || any(e.alternatives))
            return true;
    for (const qorrcja::FillHeadings& h : qorrcja::FillHeadingsMap())
        if (h.dialog == id && any(h.strings))
            return true;
    return false;
}

// Registers what a host that may show any template registers: every
// common-control class, and the rich-edit classes of the libraries that
// hold them.
void RegisterEveryClass()
{
    qorrcja::InitCommonControlsOnce();
    INITCOMMONCONTROLSEX every{sizeof every, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                 ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS |
                                                 ICC_NATIVEFNTCTL_CLASS | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&every);
    for (const wchar_t* library : {L"riched20.dll", L"riched32.dll", L"msftedit.dll"})
        LoadLibraryW(library);
}

// The file name of a path, for the page's heading.
std::wstring FileName(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

int PreviewRun(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: preview.exe LIBRARY OUTDIR [--only=ID,ID,...] [--strings=ID,ID,...]\n");
        return 2;
    }
    std::wstring library = argv[1], dir = argv[2];
    // --only renders the dialogs named, --strings those the fill map fills
    // with one of the strings named; with neither, every dialog.
    std::set<int> only, strings;
    int part = 0, parts = 1;
    for (int i = 3; i < argc; ++i) {
        if (wcsncmp(argv[i], L"--part=", 7) == 0) {
            if (swscanf(argv[i] + 7, L"%d/%d", &part, &parts) != 2 || parts < 1 || part < 0 || part >= parts) {
                fprintf(stderr, "preview.exe: --part takes K/N with 0 <= K < N: %s\n", Utf8(argv[i]).c_str());
                return 2;
            }
        } else if (wcsncmp(argv[i], L"--only=", 7) == 0) {
            only = ParseOnly(argv[i] + 7);
        } else if (wcsncmp(argv[i], L"--strings=", 10) == 0) {
            strings = ParseOnly(argv[i] + 10);
        } else if (wcsncmp(argv[i], L"--sheet-caption=", 16) == 0) {
            SheetCaption() = argv[i] + 16;
        } else {
            fprintf(stderr, "preview.exe: unknown option %s\n", Utf8(argv[i]).c_str());
            return 2;
        }
    }
    const bool all = only.empty() && strings.empty();

    RegisterEveryClass();
    HMODULE lib = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE);
    if (lib != nullptr) {
        // Loaded as data first, so that a file that is no library is refused
        // without running any of its code; then as the components load it.
        FreeLibrary(lib);
        lib = LoadLibraryW(library.c_str());
    }
    if (lib == nullptr) {
        DWORD error = GetLastError();
        fprintf(stderr, "preview.exe: cannot load %s: %s (error %lu)\n", Utf8(library).c_str(),
                error == ERROR_BAD_EXE_FORMAT ? "not a 32-bit Windows library" : "the loader refuses it", error);
        return 1;
    }
    CreateDirectoryW(dir.c_str(), nullptr);

    // This share of the dialogs, and the pictures when it writes them.
    std::vector<Item> mine;
    int index = 0;
    for (const Item& d : Items(lib, RT_DIALOG)) {
        if (!all && (d.Named() || (!only.count(d.id) && !FillsWith(d.id, strings))))
            continue;
        if (index++ % parts == part)
            mine.push_back(d);
    }
    size_t pictures = 0;
    if (part == 0)
        for (LPCWSTR type : {RT_BITMAP, RT_ICON, RT_CURSOR})
            pictures += Items(lib, type).size();
    Progress("total " + std::to_string(mine.size()) + " " + std::to_string(pictures));

    // The strings and pictures first, so that the progress counts them from
    // the start.
    std::ostringstream images;
    if (part == 0) {
        WriteStrings(images, lib);
        images << ",\n";
        WriteBitmaps(images, lib, dir);
        images << ",\n";
        WriteIcons(images, lib, dir, false);
        images << ",\n";
        WriteIcons(images, lib, dir, true);
    } else {
        images << "\"strings\":[],\n\"bitmaps\":[],\n\"icons\":[],\n\"cursors\":[]";
    }

    std::ostringstream out, failed;
    out << "{\"manifestVersion\":" << QORRCJA_MANIFEST_VERSION << ",\"library\":" << Json(library)
        << ",\"file\":" << Json(FileName(library)) << ",\"codePage\":" << GetACP() << ",\n\"dialogs\":[";
    bool first = true, firstFailed = true;
    for (const Item& d : mine) {
        std::ostringstream one;
        try {
            RenderDialog(one, lib, d, dir);
        } catch (const std::exception& e) {
            // A template the dialog manager cannot create is a finding of
            // the catalogue, not a failure of the preview.
            failed << (firstFailed ? "\n" : ",\n") << "{" << ItemJson("dialog", d)
                   << ",\"error\":" << Json(qorrcja::Wide(e.what())) << "}";
            firstFailed = false;
            Progress("dialog " + Key("dialog", d));
            continue;
        }
        out << (first ? "\n" : ",\n") << one.str();
        first = false;
        Progress("dialog " + Key("dialog", d));
    }
    out << "],\n\"failed\":[" << failed.str() << "],\n" << images.str() << "}\n";
    std::string json = out.str();
    WriteBytes(dir + L"\\manifest.json", json.data(), json.size());
    // A preview that serves further requests loads the library again from
    // its file, which a rebuild may have changed.
    FreeLibrary(lib);
    return 0;
}
