// The fill map as data, and filling a created template from it the way the
// suite's components fill their pages and dialogs at run time.
#include "components/fill_map.h"

#include "reader/dib.h"
#include "components/hosting.h"
#include "components/module_resources.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

#include "zetdisplaycomres.h"

namespace qorrcja {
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

FillEntry Details(FillEntry entry, std::vector<UINT> details)
{
    entry.details = std::move(details);
    return entry;
}

// The map. Where the components' choice is not fixed by the library (which
// list goes into which box, sample values), the choice is said beside it.
// Sample values are ASCII, values the components take from the system.
std::vector<FillEntry> BuildMap()
{
    std::vector<FillEntry> map{
        // Clock-speed save question: the note beside the buttons counts down
        // the seconds until the previous speed returns (15, as the applying
        // dialog says).
        Value(IDD_CLOCK_SAVE, IDC_CLOCK_SAVE_NOTE, {IDS_COUNTDOWN}, {L"15"}),

        // Screen page: the current display mode. The samples are a mode
        // the page commonly shows. The refresh rate is followed by the
        // driver's parenthetical, which names the rate the display driver
        // reports where it differs from the one set.
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_RESOLUTION, {IDS_RESOLUTION_VALUE}, {L"1024", L"768"}),
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_REFRESH, {IDS_REFRESH_RATE_HZ, IDS_DRIVER_SUFFIX}, {L"75", L"72 Hz"}),
        Value(IDD_SCREEN_PAGE, IDC_SCREEN_DEPTH, {IDS_DEPTH_32BIT}, {}),

        // TV page. Output modes and scan modes each have a list of their
        // own; of the two lists of TV standards the page takes the first,
        // the list that stands among its option labels. The picture list
        // names the attributes the slider sets, the flicker filter last,
        // each with its value as first shown: the default, and for the
        // flicker filter a level.
        Details(Items(IDD_TV_PAGE, IDC_PICTURE_LIST, FillForm::ListViewItems,
                      {IDS_ATTR_GAMMA, IDS_ATTR_BRIGHTNESS, IDS_ATTR_CONTRAST, IDS_ATTR_SATURATION, IDS_ATTR_HUE,
                       IDS_ATTR_SHARPNESS, IDS_FLICKER_FILTER}),
                {IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT,
                 IDS_LEVEL_LOW}),
        Items(IDD_TV_PAGE, IDC_OUTPUT_MODE, FillForm::ComboItems,
              Run(IDS_TV_OUTPUT_MONITOR_ONLY, IDS_TV_OUTPUT_ALL_OFF)),
        Items(IDD_TV_PAGE, IDC_TV_SCAN_MODE, FillForm::ComboItems, Run(IDS_SCAN_OVERSCAN, IDS_SCAN_UNDERSCAN)),
        Items(IDD_TV_PAGE, IDC_TV_STANDARD, FillForm::ComboItems, Run(IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J)),

        // TV standard details: the same standards as the TV page's box of
        // the same number, every country name (the four gaps in the range
        // have no name), and beside the standard its sub-type.
        Value(IDD_TV_STANDARD_DETAILS, IDC_STANDARD_NOTE, {IDS_SUB_TYPE}, {L"M"}),
        Items(IDD_TV_STANDARD_DETAILS, IDC_TV_STANDARD, FillForm::ComboItems,
              Run(IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J)),
        Items(IDD_TV_STANDARD_DETAILS, IDC_STANDARD_COUNTRY, FillForm::ComboItems,
              Run(IDS_COUNTRY_FIRST, IDS_COUNTRY_LAST, {3556, 3582, 3583, 3671})),

        // Support information, contacts: the three regions in their index
        // order (the box does not sort), and for the first region the
        // contact labels, the two without values included (their value
        // column says that there is no information). The footer of every
        // support page carries the copyright line.
        Items(IDD_SUPINFO_CONTACTS, IDC_SUPINFO_FOOTER, FillForm::Text, {IDS_SUPINFO_COPYRIGHT}),
        Items(IDD_SUPINFO_CONTACTS, IDC_REGION_LIST, FillForm::ComboItems, Run(IDS_REGION_0, IDS_REGION_2)),
        Details(Items(IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, FillForm::ListViewItems,
                      {IDS_CONTACT_LABEL_WEB, IDS_CONTACT_LABEL_MAIL, IDS_CONTACT_LABEL_PHONE,
                       IDS_CONTACT_LABEL_BBS, IDS_CONTACT_LABEL_FAX, IDS_CONTACT_LABEL_BBS_ISDN}),
                {IDS_CONTACT_WEB_0, IDS_CONTACT_MAIL_0, IDS_CONTACT_PHONE_0, IDS_SUPINFO_NO_INFORMATION,
                 IDS_CONTACT_FAX_0, IDS_SUPINFO_NO_INFORMATION}),

        // Support information, advanced settings: the file list's rows are
        // the suite's files, which the library does not name; only the
        // footer is the library's.
        Items(IDD_SUPINFO_ADVANCED, IDC_SUPINFO_FOOTER, FillForm::Text, {IDS_SUPINFO_COPYRIGHT}),

        // Support information, version: the suite's name and version, and
        // the release date, as samples.
        Value(IDD_SUPINFO_VERSION, IDC_VERSION_LINE1, {IDS_SUPINFO_VERSION_LINE}, {L"Kestrix Tools", L"3.2.1"}),
        Value(IDD_SUPINFO_VERSION, IDC_VERSION_LINE2, {IDS_SUPINFO_RELEASE_DATE}, {L"2001/10/05"}),
        Items(IDD_SUPINFO_VERSION, IDC_SUPINFO_FOOTER, FillForm::Text, {IDS_SUPINFO_COPYRIGHT}),

        // Video page: the second list of TV standards is the video display
        // standard's, and the signal types have a list of their own. The
        // picture list names the attributes the slider sets, at their defaults.
        Details(Items(IDD_VIDEO_PAGE, IDC_PICTURE_LIST, FillForm::ListViewItems,
                      Run(IDS_ATTR_GAMMA, IDS_ATTR_SHARPNESS)),
                std::vector<UINT>(6, IDS_TV_DEFAULT)),
        Items(IDD_VIDEO_PAGE, IDC_VIDEO_SIGNAL, FillForm::ComboItems, Run(IDS_SIGNAL_COMPOSITE, IDS_SIGNAL_SVIDEO)),
        Items(IDD_VIDEO_PAGE, IDC_VIDEO_STANDARD, FillForm::ComboItems,
              Run(IDS_STANDARD2_PAL_B, IDS_STANDARD2_NTSC_J)),

        // LCD page: the four LCD output modes.
        Items(IDD_LCD_PAGE, IDC_OUTPUT_MODE, FillForm::ComboItems,
              Run(IDS_LCD_OUTPUT_LCD_OFF, IDS_LCD_OUTPUT_LCD_ONLY)),

        // 3D optimisation page: the profile list holds the global profile
        // (the others are the user's applications); the tree holds the
        // Direct3D switches, the page's first tab, each shown by its label
        // exactly as stored after the value name (a leading "!" included).
        // The OpenGL switches are left to the OpenGL optimisation button,
        // whose dialog the library does not hold.
        Items(IDD_OPT3D_PAGE, IDC_OPT3D_PROFILE_LIST, FillForm::ComboItems, {IDS_OPT3D_GLOBAL_NAME}),
        Items(IDD_OPT3D_PAGE, IDC_OPT3D_SWITCH_TREE, FillForm::TreeItems,
              Run(IDS_OPT3D_D3D_SWITCH_FIRST, IDS_OPT3D_D3D_SWITCH_LAST)),

        // Integrity check results: the result list holds the findings that
        // stand as sentences of their own (the others lead in a file name).
        Items(IDD_INTEGRITY_RESULTS, IDC_RESULT_INFO_LIST, FillForm::ListViewItems,
              {IDS_INTEGRITY_IRREGULAR_BUILDS, IDS_INTEGRITY_SEVERAL_FOUND, IDS_INTEGRITY_ESSENTIAL_MISSING}),
    };
    std::stable_sort(map.begin(), map.end(), [](const FillEntry& a, const FillEntry& b) {
        return a.dialog != b.dialog ? a.dialog < b.dialog : a.control < b.control;
    });
    return map;
}

std::vector<FillHeadings> BuildHeadings()
{
    return {
        {IDD_TV_PAGE, IDC_PICTURE_LIST, {IDS_COLUMN_SETTING, IDS_COLUMN_VALUE}},
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, {IDS_SUPINFO_METHOD, IDS_SUPINFO_DETAILS}},
        {IDD_SUPINFO_ADVANCED, IDC_FILE_VERSION_LIST, {IDS_SUPINFO_FILE, IDS_SUPINFO_VERSION}},
        {IDD_VIDEO_PAGE, IDC_PICTURE_LIST, {IDS_COLUMN_SETTING, IDS_COLUMN_VALUE}},
        // The Direct3D tab, whose switches the tree shows.
        {IDD_OPT3D_PAGE, IDC_OPT3D_TABS, {IDS_OPT3D_API_DIRECT3D}},
        {IDD_INTEGRITY_RESULTS, IDC_DRIVER_FILE_LIST,
         {IDS_INTEGRITY_FILE, IDS_INTEGRITY_PATH, IDS_INTEGRITY_FILE_VERSION, IDS_INTEGRITY_NOTES}},
        {IDD_INTEGRITY_RESULTS, IDC_ELSEWHERE_LIST,
         {IDS_INTEGRITY_FILE, IDS_INTEGRITY_PATH, IDS_INTEGRITY_FILE_VERSION, IDS_INTEGRITY_NOTES}},
        {IDD_INTEGRITY_RESULTS, IDC_RESULT_INFO_LIST, {IDS_INTEGRITY_NOTES}},
    };
}

// The display pages show the arrangement their first output mode makes, the
// video page the video input it takes; the support pages the maker's logo
// and the graphics card; the 3D page's button beside the profile list a
// pointer, the new-profile dialog's browse button the folder search.
std::vector<FillPicture> BuildPictures()
{
    return {
        {IDD_TV_PAGE, IDC_PAGE_PICTURE, IMAGE_BITMAP, IDB_MON_DESKTOP_TV_DESKTOP},
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_PICTURE, IMAGE_BITMAP, IDB_MAKER_LOGO},
        {IDD_SUPINFO_ADVANCED, IDC_PRODUCT_ICON, IMAGE_ICON, IDI_GRAPHICS_CARD},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, IMAGE_BITMAP, IDB_MON_DESKTOP},
        {IDD_VIDEO_PAGE, IDC_PAGE_PICTURE, IMAGE_BITMAP, IDB_MON_VIDEO_PLAYER_CAMCORDER},
        {IDD_LCD_PAGE, IDC_PAGE_PICTURE, IMAGE_BITMAP, IDB_MON_DESKTOP_PANEL_DESKTOP},
        {IDD_OPT3D_PAGE, IDC_OPT3D_PICTURE_BUTTON, IMAGE_BITMAP, IDB_POINTER_TRIANGLE},
        {IDD_OPT3D_NEW_PROFILE, IDC_OPT3D_BROWSE, IMAGE_ICON, IDI_FOLDER_SEARCH},
    };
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

// The page pictures are drawn on magenta (255, 0, 255), which stands for the
// page behind them: a component shows them with that colour in the face
// colour of the page. The colour of the top-left pixel is the background;
// it is replaced only when it is magenta, so pictures drawn on a colour of
// their own (the logos) are shown as stored. nullptr when the bitmap is not
// a paletted one this reads.
HBITMAP OnPageBackground(HMODULE library, WORD id)
{
    std::optional<std::vector<uint8_t>> bytes = RawResource(library, RT_BITMAP, id);
    std::optional<Dib> dib = bytes ? ParseDib(*bytes, false) : std::nullopt;
    if (!dib || dib->compression != BI_RGB || (dib->bpp != 4 && dib->bpp != 8))
        return nullptr;
    const uint32_t background = dib->Index(0, 0);
    if (background < dib->palette.size() && dib->palette[background] == Colour{255, 0, 255}) {
        // The colour table follows the header as blue, green, red, reserved.
        const COLORREF face = GetSysColor(COLOR_3DFACE);
        uint8_t* entry = dib->bytes.data() + dib->headerSize + 4 * background;
        entry[0] = GetBValue(face);
        entry[1] = GetGValue(face);
        entry[2] = GetRValue(face);
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib->bytes.data());
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, dib->bytes.data() + dib->pixels,
                                    reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A page bitmap made once per library and kept for the process, as a shared
// image is: a picture control does not free the image it is given.
HBITMAP PageBitmap(HMODULE library, WORD id)
{
    static std::map<std::pair<HMODULE, WORD>, HBITMAP> made;
    auto found = made.find({library, id});
    if (found != made.end())
        return found->second;
    HBITMAP bitmap = OnPageBackground(library, id);
    if (bitmap == nullptr)
        bitmap = static_cast<HBITMAP>(LoadImageW(library, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_SHARED));
    made[{library, id}] = bitmap;
    return bitmap;
}

void SetPicture(HWND control, HMODULE library, const FillPicture& picture)
{
    // A button takes a small icon; a static the icon's own size.
    bool button = ClassOf(control) == WC_BUTTONW;
    int size = picture.type == IMAGE_ICON && button ? GetSystemMetrics(SM_CXSMICON) : 0;
    // Loaded shared, so that the system owns the image: a picture control
    // or button does not free the image it is given.
    HANDLE image = picture.type == IMAGE_BITMAP
                       ? PageBitmap(library, picture.image)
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

std::vector<std::wstring> FilledDetails(HMODULE library, const FillEntry& entry)
{
    // One per item that FilledTexts gives, skipping those of absent items.
    std::vector<std::wstring> details;
    for (size_t i = 0; i < entry.strings.size(); ++i) {
        if (!LoadText(library, entry.strings[i]))
            continue;
        std::optional<std::wstring> text;
        if (i < entry.details.size() && entry.details[i] != 0)
            text = LoadText(library, entry.details[i]);
        details.push_back(text.value_or(L""));
    }
    return details;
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
            if (auto text = LoadText(library, id))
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
