// The fill map as data, and filling a created template from it the way the
// suite's components fill their pages and dialogs at run time.
#include "reader/fill_map.h"

#include "reader/hosting.h"
#include "reader/resources.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>

#include "zetdisplaycomres.h"

namespace qt {
namespace {

// The identifiers first..last in order, without those in `absent`.
std::vector<UINT> Run(UINT first, UINT last, std::initializer_list<UINT> absent = {})
{
    std::vector<UINT> ids;
    for (UINT id = first; id <= last; ++id) {
        if (std::find(absent.begin(), absent.end(), id) == absent.end())
            ids.push_back(id);
    }
    return ids;
}

FillEntry Items(WORD dialog, int control, FillForm form, std::vector<UINT> strings)
{
    FillEntry entry;
    entry.dialog = dialog;
    entry.control = control;
    entry.form = form;
    entry.strings = std::move(strings);
    return entry;
}

FillEntry Value(WORD dialog, int control, std::vector<UINT> strings, std::vector<std::wstring> samples)
{
    FillEntry entry = Items(dialog, control, FillForm::Text, std::move(strings));
    entry.samples = std::move(samples);
    return entry;
}

// The map. Where the components' choice is not fixed by the library (which
// list goes into which box, sample values), the choice is said beside it.
std::vector<FillEntry> BuildMap()
{
    std::vector<FillEntry> map{
        // Screen page: the current display mode. The samples are a mode
        // the page commonly shows. The refresh rate is followed by the
        // driver's parenthetical, which names the rate the display driver
        // reports where it differs from the one set.
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_RESOLUTION, {IDS_RESOLUTION_VALUE}, {L"1024", L"768"}),
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_REFRESH, {IDS_REFRESH_RATE_HZ, IDS_DRIVER_SUFFIX}, {L"75", L"72 Hz"}),
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_DEPTH, {IDS_DEPTH_32BIT}, {}),

        // TV page. Output modes and scan modes each have a list of their
        // own; of the two lists of TV standards the page takes the first,
        // the list that stands among its option labels.
        Items(IDD_TV_PAGE, IDC_OUTPUT_MODE, FillForm::ComboItems,
              Run(IDS_TV_OUTPUT_MONITOR_ONLY, IDS_TV_OUTPUT_ALL_OFF)),
        Items(IDD_TV_PAGE, IDC_TV_SCAN_MODE, FillForm::ComboItems, Run(IDS_SCAN_OVERSCAN, IDS_SCAN_UNDERSCAN)),
        Items(IDD_TV_PAGE, IDC_TV_STANDARD, FillForm::ComboItems, Run(IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J)),

        // TV standard details: the same standards as the TV page's box of
        // the same number, and every country name (the four gaps in the
        // range hold no name).
        Items(IDD_TV_STANDARD_DETAILS, IDC_TV_STANDARD, FillForm::ComboItems,
              Run(IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J)),
        Items(IDD_TV_STANDARD_DETAILS, IDC_STANDARD_COUNTRY, FillForm::ComboItems,
              Run(IDS_COUNTRY_FIRST, IDS_COUNTRY_LAST, {3556, 3582, 3583, 3671})),

        // Video page: the second list of TV standards is the video display
        // standard's, and the signal types have a list of their own.
        Items(IDD_VIDEO_PAGE, IDC_VIDEO_STANDARD, FillForm::ComboItems,
              Run(IDS_STANDARD2_PAL_B, IDS_STANDARD2_NTSC_J)),
        Items(IDD_VIDEO_PAGE, IDC_VIDEO_SIGNAL, FillForm::ComboItems, Run(IDS_SIGNAL_COMPOSITE, IDS_SIGNAL_SVIDEO)),

        // LCD page: the four LCD output modes.
        Items(IDD_LCD_PAGE, IDC_OUTPUT_MODE, FillForm::ComboItems,
              Run(IDS_LCD_OUTPUT_LCD_OFF, IDS_LCD_OUTPUT_LCD_ONLY)),
    };
    std::stable_sort(map.begin(), map.end(), [](const FillEntry& a, const FillEntry& b) {
        return a.dialog != b.dialog ? a.dialog < b.dialog : a.control < b.control;
    });
    return map;
}

// Replaces each placeholder of `text`, a token "{NAME}" or a printf
// argument %s or %d, in order of appearance, by the next sample; a
// placeholder without a sample stays as it is.
std::wstring PutSamples(const std::wstring& text, const std::vector<std::wstring>& samples)
{
    std::wstring out;
    size_t next = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        if (text[at] == L'{') {
            size_t close = text.find(L'}', at);
            if (close != std::wstring::npos)
                length = close - at + 1;
        } else if (text[at] == L'%' && at + 1 < text.size() && (text[at + 1] == L's' || text[at + 1] == L'd')) {
            length = 2;
        }
        if (length > 0 && next < samples.size()) {
            out += samples[next++];
            at += length;
        } else {
            out += text[at++];
        }
    }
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

void FillListView(HWND list, const std::vector<std::wstring>& texts)
{
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    if (header == nullptr || SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 0) {
        // A report view shows nothing without a column: one column as wide
        // as the list.
        RECT client{};
        GetClientRect(list, &client);
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = client.right - client.left;
        SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(texts[i].c_str());
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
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
            if (auto text = LoadText(library, id))
                composed += *text;
        }
        texts.push_back(PutSamples(composed, entry.samples));
        return texts;
    }
    for (UINT id : entry.strings) {
        if (auto text = LoadText(library, id))
            texts.push_back(entry.form == FillForm::TreeItems ? TreeLabel(*text) : *text);
    }
    return texts;
}

void FillDialog(HWND dialog, HMODULE library, WORD templateId)
{
    InitCommonControlsOnce();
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
            FillListView(control, texts);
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

}  // namespace qt
