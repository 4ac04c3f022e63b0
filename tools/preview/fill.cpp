// The filled template's pictures and what its filled controls show,
// measured in each control's font the way it draws its items.
#include "tools/preview/fill.h"

#include "components/fill_map.h"
#include "components/hosting.h"
#include "components/module_resources.h"
#include "text/utf.h"
#include "tools/dump/style_names.h"
#include "tools/preview/measure.h"
#include "tools/preview/script_fonts.h"
#include "tools/preview/window_capture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qorrcja::preview {

namespace {

const char* FormName(FillForm form)
{
    switch (form) {
    case FillForm::ComboItems: return "combo";
    case FillForm::ListBoxItems: return "listbox";
    case FillForm::ListViewItems: return "listview";
    case FillForm::TreeItems: return "tree";
    case FillForm::Text: return "text";
    }
    return "?";
}

Value Numbers(const std::vector<UINT>& numbers)
{
    Value list = Value::List();
    for (UINT n : numbers)
        list.Push(n);
    return list;
}

// The string numbers behind a text the control shows: for a list item, the
// entry's string that shows as that text (a sorted control reorders them);
// for a value text, every string it was composed from.
std::vector<UINT> StringsOf(HMODULE lib, const FillEntry& entry, const std::wstring& text)
{
    if (entry.form == FillForm::Text)
        return entry.strings;
    std::vector<UINT> found;
    for (UINT id : entry.strings) {
        FillEntry one = entry;
        one.strings = {id};
        std::vector<std::wstring> shown = FilledTexts(lib, one);
        if (!shown.empty() && shown.front() == text)
            found.push_back(id);
    }
    return found;
}

// The string numbers behind a list view's second-column text.
std::vector<UINT> DetailStringsOf(HMODULE lib, const FillEntry& entry, const std::wstring& text)
{
    std::vector<UINT> found;
    for (size_t i = 0; i < entry.strings.size() && i < entry.details.size(); ++i) {
        FillEntry one = entry;
        one.strings = {entry.strings[i]};
        one.details = {entry.details[i]};
        std::vector<std::wstring> shown = FilledDetails(lib, one);
        if (entry.details[i] != 0 && !shown.empty() && shown.front() == text &&
            std::find(found.begin(), found.end(), entry.details[i]) == found.end())
            found.push_back(entry.details[i]);
    }
    return found;
}

// The items of a tree from `first` on, parents before their children, each
// expanded so that its children have a place on the control.
void CollectTree(HWND tree, HTREEITEM first, std::vector<HTREEITEM>& all)
{
    for (HTREEITEM h = first; h != nullptr; h = NextItem(tree, h, TVGN_NEXT)) {
        all.push_back(h);
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(h));
        CollectTree(tree, NextItem(tree, h, TVGN_CHILD), all);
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
    PumpUntilIdle();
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
HWND ItemsWindow(HWND dialog, const FillEntry& entry)
{
    HWND h = GetDlgItem(dialog, entry.control);
    if (h != nullptr && entry.form == FillForm::ComboItems && ClassOf(h) == WC_COMBOBOXEXW)
        h = reinterpret_cast<HWND>(SendMessageW(h, CBEM_GETCOMBOCONTROL, 0, 0));
    return h;
}

// One filled control's items with what each needs and has; a drop-down
// combo box is measured with its list open, which is how its width and its
// scroll bar are those the user sees.
Value FilledControl(HWND dialog, HMODULE lib, const FillEntry& entry)
{
    HWND control = GetDlgItem(dialog, entry.control);
    HWND h = ItemsWindow(dialog, entry);
    Value out = Value::Object()
                    .Set("id", entry.control)
                    .Set("class", Text(control ? ClassOf(control) : std::wstring()))
                    .Set("form", FormName(entry.form));
    if (h == nullptr)
        return out.Set("missing", true).Set("items", Value::List());
    DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
    bool hidden = !(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE);
    out.Set("hidden", hidden);
    Value items = Value::List();
    auto item = [&](const std::wstring& text) -> Value& {
        items.Push(Value::Object().Set("strings", Numbers(StringsOf(lib, entry, text))).Set("text", Text(text)));
        return items.Last();
    };
    RECT client;
    GetClientRect(h, &client);
    switch (entry.form) {
    case FillForm::ComboItems:
    case FillForm::ListBoxItems: {
        bool combo = entry.form == FillForm::ComboItems;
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
            std::wstring text = combo ? ComboItem(control, i) : ListBoxItem(h, i);
            SIZE need = Measure(list ? list : h, text, DT_SINGLELINE | DT_NOPREFIX, 0);
            item(text).Set("need", need.cx).Set("room", room.right - dump::kListTextInset);
        }
        if (drop) {
            out.Set("droppedWidth", int(SendMessageW(h, CB_GETDROPPEDWIDTH, 0, 0))).Set("listClient", room.right);
            Drop(h, false);
        }
        break;
    }
    case FillForm::ListViewItems: {
        out.Set("scrolls", !(style & LVS_NOSCROLL));
        int count = int(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
        // Each item's label, then its second column's text where it has one.
        auto measure = [&](int i, int column) {
            std::wstring text = ListViewItem(h, i, column);
            if (column != 0 && text.empty())
                return;
            Value& one = column == 0 ? item(text)
                                     : items.Push(Value::Object()
                                                      .Set("strings", Numbers(DetailStringsOf(lib, entry, text)))
                                                      .Set("text", Text(text))
                                                      .Set("subItem", column))
                                           .Last();
            RECT label{};
            label.top = column;
            label.left = LVIR_LABEL;
            SendMessageW(h, column == 0 ? LVM_GETITEMRECT : LVM_GETSUBITEMRECT, i, reinterpret_cast<LPARAM>(&label));
            int left = label.left + dump::kLabelPadding;
            int need = int(SendMessageW(h, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
            one.Set("need", need).Set("column", label.right - left).Set("client", client.right - left);
        };
        for (int i = 0; i < count; ++i) {
            measure(i, 0);
            if (!entry.details.empty())
                measure(i, 1);
        }
        break;
    }
    case FillForm::TreeItems: {
        out.Set("scrolls", !(style & TVS_NOHSCROLL));
        std::vector<HTREEITEM> all;
        CollectTree(h, NextItem(h, nullptr, TVGN_ROOT), all);
        for (HTREEITEM t : all) {
            std::wstring text = TreeItem(h, t);
            // The item's text rectangle, its padding included.
            RECT r{};
            memcpy(&r, &t, sizeof t);
            SendMessageW(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
            item(text).Set("need", r.right - r.left).Set("client", client.right - r.left);
        }
        break;
    }
    case FillForm::Text: {
        // A text that wraps needs lines; its width on one line says by how
        // much it is wider than the control.
        auto fits = [&](Value& to, const std::wstring& text) {
            TextFit fit = FitOf(h, ClassOf(h), style, text);
            if (!fit.measured)
                return;
            bool plain = (style & SS_NOPREFIX) && _wcsicmp(ClassOf(h).c_str(), L"Static") == 0;
            UINT prefix = plain ? DT_NOPREFIX : 0;
            SIZE line = Measure(h, text, DT_SINGLELINE | DT_EXPANDTABS | prefix, 0);
            SetFit(to, fit);
            to.Set("line", line.cx);
        };
        std::wstring text = TextOf(h);
        fits(item(text), text);
        // The texts the control shows in other states, measured in its font
        // and rectangle as it would draw them, without being put into it.
        Value others = Value::List();
        for (const FillEntry& alternative : AlternativeEntries(entry)) {
            // An alternative the library lacks is a text no state shows.
            if (!FillText(lib, alternative.strings.front()))
                continue;
            std::wstring shown = FilledTexts(lib, alternative).front();
            others.Push(Value::Object().Set("strings", Numbers(alternative.strings)).Set("text", Text(shown)));
            fits(others.Last(), shown);
        }
        if (!others.elements().empty())
            out.Set("alternatives", std::move(others));
        break;
    }
    }
    return out.Set("items", std::move(items));
}

// " (error N)" for a Windows error code, nothing for none.
std::string ErrorNote(DWORD error)
{
    return error == 0 ? std::string() : " (error " + std::to_string(error) + ")";
}

}  // namespace

bool IsFilled(WORD id)
{
    for (const FillHeadings& h : FillHeadingsMap())
        if (h.dialog == id)
            return true;
    for (const FillPicture& p : FillPictures())
        if (p.dialog == id)
            return true;
    return !FillEntries(id).empty();
}

std::optional<Value> FilledValue(HMODULE lib, const Item& r, const std::vector<uint8_t>& bytes,
                                 const std::wstring& sheetCaption, const std::wstring& dir)
{
    if (r.Named() || !IsFilled(r.id))
        return std::nullopt;
    const WORD id = r.id;
    std::vector<FillEntry> entries = FillEntries(id);
    std::string name = Key("dialog", r) + "-filled";
    std::wstring base = dir + L"\\" + Wide(name);
    CaptionFace captions(r.lang);
    HostedDialog hosted(lib, id, PreviewHosting(bytes, sheetCaption));
    HWND window = hosted.Top(), dialog = hosted.Window();
    if (dialog == nullptr)
        throw std::runtime_error("the dialog manager refuses the template filled" + ErrorNote(hosted.Dialog()->Error()));
    if (hosted.Sheet() != nullptr)
        SpeakLanguage(window, r.lang);
    FillDialog(dialog, lib, id);
    Settle(window);
    Capture(window, base + L".bmp");
    Value open = Value::List();
    for (const FillEntry& e : entries) {
        HWND combo = ItemsWindow(dialog, e);
        if (e.form != FillForm::ComboItems || combo == nullptr || !DropsDown(combo))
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
        open.Push(Value::Object()
                      .Set("control", e.control)
                      .Set("picture", name + "-" + std::to_string(e.control) + ".png")
                      .Set("rect", Value::List()
                                       .Push(rect.left - outer.left)
                                       .Push(rect.top - outer.top)
                                       .Push(rect.right - rect.left)
                                       .Push(rect.bottom - rect.top)));
        Drop(combo, false);
        if (hidden)
            ShowWindow(control, SW_HIDE);
    }
    Value controls = Value::List();
    for (const FillEntry& e : entries)
        controls.Push(FilledControl(dialog, lib, e));
    return Value::Object()
        .Set("picture", name + ".png")
        .Set("window", RectValue(window, nullptr))
        .Set("open", std::move(open))
        .Set("controls", std::move(controls));
}

}  // namespace qorrcja::preview
