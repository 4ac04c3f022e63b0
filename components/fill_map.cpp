// Filling a created template from the fill map (the data is in
// fill_map_data.cpp) the way the suite's components fill their pages and
// dialogs at run time.
#include "components/fill_map.h"

#include "components/hosting.h"
#include "components/module_resources.h"
#include "components/placeholders.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <optional>
#include <regex>
#include <utility>

#include "zetdisplaycomres.h"

namespace qorrcja {
namespace {

std::vector<UINT> Numbers(const std::vector<fill_data::Run>& runs)
{
    std::vector<UINT> ids;
    for (const fill_data::Run& run : runs) {
        for (unsigned n : run.Numbers())
            ids.push_back(n);
    }
    return ids;
}

// The map in the form FillDialog and its users take, from the data of
// fill_map_data.cpp, in dialog then control order.
std::vector<FillEntry> BuildMap()
{
    std::vector<FillEntry> map;
    for (const fill_data::Entry& data : fill_data::Entries()) {
        FillEntry entry;
        entry.dialog = static_cast<WORD>(data.dialog.number);
        entry.control = static_cast<int>(data.control.number);
        entry.form = data.form;
        entry.strings = Numbers(data.strings);
        for (const char* sample : data.samples)
            entry.samples.push_back(std::wstring(sample, sample + std::char_traits<char>::length(sample)));
        entry.details = Numbers(data.details);
        entry.alternatives = Numbers(data.alternatives);
        map.push_back(std::move(entry));
    }
    std::stable_sort(map.begin(), map.end(), [](const FillEntry& a, const FillEntry& b) {
        return a.dialog != b.dialog ? a.dialog < b.dialog : a.control < b.control;
    });
    return map;
}

std::vector<FillHeadings> BuildHeadings()
{
    std::vector<FillHeadings> headings;
    for (const fill_data::Headings& data : fill_data::HeadingsList())
        headings.push_back({static_cast<WORD>(data.dialog.number), static_cast<int>(data.control.number),
                            Numbers(data.strings)});
    return headings;
}

std::vector<FillPicture> BuildPictures()
{
    std::vector<FillPicture> pictures;
    for (const fill_data::Picture& data : fill_data::Pictures())
        pictures.push_back({static_cast<WORD>(data.dialog.number), static_cast<int>(data.control.number),
                            data.type == fill_data::PictureType::Icon ? UINT(IMAGE_ICON) : UINT(IMAGE_BITMAP),
                            static_cast<WORD>(data.image.number)});
    return pictures;
}

// Replaces each placeholder of `text`, a token "{NAME}" or a printf
// conversion (components/placeholders.json), in order of appearance, by
// the next sample; "%%" and a placeholder without a sample stay as they are.
std::wstring PutSamples(const std::wstring& text, const std::vector<std::wstring>& samples)
{
    static const std::wregex placeholder(L"(?:" QORRCJA_PLACEHOLDER_TOKEN L")|(?:" QORRCJA_PLACEHOLDER_FORMAT L")");
    std::wstring out;
    size_t next = 0;
    auto at = text.cbegin();
    for (std::wsregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) {
        out.append(at, (*m)[0].first);
        if (m->str() != L"%%" && next < samples.size())
            out += samples[next++];
        else
            out += m->str();
        at = (*m)[0].second;
    }
    out.append(at, text.cend());
    return out;
}

// A switch entry, "ValueName\label", shows its label; any other string
// shows as it is.
std::wstring TreeLabel(const std::wstring& text)
{
    size_t slash = text.find(L'\\');
    return slash == std::wstring::npos ? text : text.substr(slash + 1);
}

void FillCombo(HWND combo, const std::vector<std::wstring>& texts)
{
    if (ClassOf(combo) == WC_COMBOBOXEXW) {
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& text : texts) {
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT;
            item.iItem = -1;
            item.pszText = const_cast<wchar_t*>(text.c_str());
            SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    } else {
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& text : texts)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The closed box shows a choice, as the components select the current
    // setting; the first item stands for it.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

// Columns of a report view, one per heading, sharing its width; a list
// without headings gets one column as wide as the list, since a report view
// shows nothing without a column.
void AddColumns(HWND list, const std::vector<std::wstring>& headings)
{
    RECT client{};
    GetClientRect(list, &client);
    int width = client.right - client.left;
    size_t count = std::max<size_t>(headings.size(), 1);
    for (size_t i = 0; i < count; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = static_cast<int>(width / count) + (i == 0 ? static_cast<int>(width % count) : 0);
        if (i < headings.size()) {
            column.mask |= LVCF_TEXT;
            column.pszText = const_cast<wchar_t*>(headings[i].c_str());
        }
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

int ColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header != nullptr ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

void FillListView(HWND list, const std::vector<std::wstring>& texts, const std::vector<std::wstring>& details)
{
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (ColumnCount(list) == 0)
        AddColumns(list, {});
    for (size_t i = 0; i < texts.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(texts[i].c_str());
        int at = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (at >= 0 && i < details.size() && !details[i].empty()) {
            LVITEMW detail{};
            detail.iSubItem = 1;
            detail.pszText = const_cast<wchar_t*>(details[i].c_str());
            SendMessageW(list, LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&detail));
        }
    }
}

void SetHeadings(HWND control, const std::vector<std::wstring>& headings)
{
    if (ClassOf(control) == WC_TABCONTROLW) {
        SendMessageW(control, TCM_DELETEALLITEMS, 0, 0);
        for (size_t i = 0; i < headings.size(); ++i) {
            TCITEMW tab{};
            tab.mask = TCIF_TEXT;
            tab.pszText = const_cast<wchar_t*>(headings[i].c_str());
            SendMessageW(control, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&tab));
        }
        return;
    }
    while (ColumnCount(control) > 0)
        SendMessageW(control, LVM_DELETECOLUMN, 0, 0);
    AddColumns(control, headings);
}

// A page bitmap, on the colour the page paints behind its control where it
// is drawn on magenta (the header's ZetDisplayComResLoadPageBitmap), made
// once per library, picture and colour and kept for the process, as a
// shared image is: a picture control does not free the image it is given.
HBITMAP PageBitmap(HMODULE library, WORD id, COLORREF background)
{
    static std::map<std::tuple<HMODULE, WORD, COLORREF>, HBITMAP> made;
    auto found = made.find({library, id, background});
    if (found != made.end())
        return found->second;
    HBITMAP bitmap = ZetDisplayComResLoadPageBitmap(library, id, background);
    made[{library, id, background}] = bitmap;
    return bitmap;
}

namespace {

std::function<bool(LPCWSTR, WORD)>& Refused()
{
    static std::function<bool(LPCWSTR, WORD)> refused;
    return refused;
}

bool IsRefused(LPCWSTR type, WORD id) { return Refused() && Refused()(type, id); }

}  // namespace

void SetPicture(HWND control, HMODULE library, const FillPicture& picture)
{
    if (IsRefused(picture.type == IMAGE_BITMAP ? RT_BITMAP : RT_GROUP_ICON, picture.image))
        return;
    // A button takes a small icon; a static the icon's own size.
    bool button = ClassOf(control) == WC_BUTTONW;
    int size = picture.type == IMAGE_ICON && button ? GetSystemMetrics(SM_CXSMICON) : 0;
    // Loaded shared, so that the system owns the image: a picture control
    // or button does not free the image it is given.
    HANDLE image = picture.type == IMAGE_BITMAP
                       ? PageBitmap(library, picture.image, ZetDisplayComResPageColour(control))
                       : LoadImageW(library, MAKEINTRESOURCEW(picture.image), picture.type, size, size, LR_SHARED);
    if (image == nullptr)
        return;
    SendMessageW(control, button ? BM_SETIMAGE : STM_SETIMAGE, picture.type, reinterpret_cast<LPARAM>(image));
}

void FillTree(HWND tree, const std::vector<std::wstring>& texts)
{
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    for (const std::wstring& text : texts) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
}

}  // namespace

const std::vector<FillEntry>& FillMap()
{
    static const std::vector<FillEntry> map = BuildMap();
    return map;
}

const std::vector<FillHeadings>& FillHeadingsMap()
{
    static const std::vector<FillHeadings> headings = BuildHeadings();
    return headings;
}

const std::vector<FillPicture>& FillPictures()
{
    static const std::vector<FillPicture> pictures = BuildPictures();
    return pictures;
}

void SetRefusedResources(std::function<bool(LPCWSTR type, WORD id)> refused) { Refused() = std::move(refused); }

std::optional<std::wstring> FillText(HMODULE library, UINT id)
{
    // A block holds strings 16 (n - 1) to 16 n - 1.
    if (IsRefused(RT_STRING, WORD(id / 16 + 1)))
        return std::nullopt;
    return LoadText(library, id);
}

std::vector<FillEntry> FillEntries(WORD dialog)
{
    std::vector<FillEntry> entries;
    for (const FillEntry& entry : FillMap()) {
        if (entry.dialog == dialog)
            entries.push_back(entry);
    }
    return entries;
}

std::vector<std::wstring> FilledTexts(HMODULE library, const FillEntry& entry)
{
    // A string the library lacks gives the component nothing to show: it is
    // left out (a list has fewer items, a value text lacks that part).
    std::vector<std::wstring> texts;
    if (entry.form == FillForm::Text) {
        std::wstring composed;
        for (UINT id : entry.strings) {
            if (auto text = FillText(library, id))
                composed += *text;
        }
        texts.push_back(PutSamples(composed, entry.samples));
        return texts;
    }
    for (UINT id : entry.strings) {
        if (auto text = FillText(library, id))
            texts.push_back(entry.form == FillForm::TreeItems ? TreeLabel(*text) : *text);
    }
    return texts;
}

std::vector<FillEntry> AlternativeEntries(const FillEntry& entry)
{
    std::vector<FillEntry> shown;
    for (UINT id : entry.alternatives) {
        FillEntry one = entry;
        one.alternatives.clear();
        if (!one.strings.empty())
            one.strings.front() = id;
        shown.push_back(std::move(one));
    }
    return shown;
}

std::vector<std::wstring> FilledDetails(HMODULE library, const FillEntry& entry)
{
    // One per item that FilledTexts gives, skipping those of absent items.
    std::vector<std::wstring> details;
    for (size_t i = 0; i < entry.strings.size(); ++i) {
        if (!FillText(library, entry.strings[i]))
            continue;
        std::optional<std::wstring> text;
        if (i < entry.details.size() && entry.details[i] != 0)
            text = FillText(library, entry.details[i]);
        details.push_back(text.value_or(L""));
    }
    return details;
}

void SetPagePictures(HWND dialog, HMODULE library, WORD templateId)
{
    for (const FillPicture& picture : FillPictures()) {
        HWND control = picture.dialog == templateId && picture.type == IMAGE_BITMAP
                           ? GetDlgItem(dialog, picture.control)
                           : nullptr;
        if (control != nullptr)
            SetPicture(control, library, picture);
    }
}

void FillDialog(HWND dialog, HMODULE library, WORD templateId)
{
    InitCommonControlsOnce();
    for (const FillHeadings& headings : FillHeadingsMap()) {
        HWND control = headings.dialog == templateId ? GetDlgItem(dialog, headings.control) : nullptr;
        if (control == nullptr)
            continue;
        std::vector<std::wstring> texts;
        for (UINT id : headings.strings) {
            if (auto text = FillText(library, id))
                texts.push_back(*text);
        }
        SetHeadings(control, texts);
    }
    for (const FillPicture& picture : FillPictures()) {
        HWND control = picture.dialog == templateId ? GetDlgItem(dialog, picture.control) : nullptr;
        if (control != nullptr)
            SetPicture(control, library, picture);
    }
    for (const FillEntry& entry : FillEntries(templateId)) {
        HWND control = GetDlgItem(dialog, entry.control);
        if (control == nullptr)
            continue;
        std::vector<std::wstring> texts = FilledTexts(library, entry);
        switch (entry.form) {
        case FillForm::ComboItems:
            FillCombo(control, texts);
            break;
        case FillForm::ListBoxItems:
            SendMessageW(control, LB_RESETCONTENT, 0, 0);
            for (const std::wstring& text : texts)
                SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            break;
        case FillForm::ListViewItems:
            FillListView(control, texts, FilledDetails(library, entry));
            break;
        case FillForm::TreeItems:
            FillTree(control, texts);
            break;
        case FillForm::Text:
            SetWindowTextW(control, texts.front().c_str());
            break;
        }
    }
}

}  // namespace qorrcja
