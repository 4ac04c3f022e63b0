// What the shared fill (components/fill_map.h) puts into the library's pages
// and dialogs, held against the library's own structure rather than against
// the map: a list shows its range of strings in order (as the control sorts,
// where it sorts), a contact row shows a label with the value the numbering
// of the contact strings gives it, a switch shows the label its stored text
// carries; and the pictures show their page's face colour where they were
// drawn on magenta.
#include "components/control_reader.h"
#include "components/fill_map.h"
#include "components/hosting.h"
#include "support/expected_string.h"
#include "support/library.h"
#include "support/shown_order.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Named(WORD dialog, int control)
{
    return "dialog " + std::to_string(dialog) + ", control " + std::to_string(control);
}

std::vector<std::string> Utf8(const std::vector<std::wstring>& texts)
{
    std::vector<std::string> out;
    for (const std::wstring& text : texts)
        out.push_back(qorrcja::Utf8(text));
    return out;
}

// A switch string stores "ValueName\label"; the tree shows the label.
std::wstring SwitchLabel(const std::wstring& stored)
{
    size_t slash = stored.find(L'\\');
    return slash == std::wstring::npos ? stored : stored.substr(slash + 1);
}

// The value of contact label `label` for region `region`, as the library
// numbers its contact strings (zetdisplaycomres/ids_support.h).
UINT ContactValue(UINT label, UINT region)
{
    return 2530 + 10 * (label - IDS_CONTACT_LABEL_WEB) + region;
}

// A list control of the library and the ranges of strings it shows, first
// to last by the public names; the strings of a range the library lacks are
// not shown.
struct ListCase {
    WORD dialog;
    int control;
    std::vector<std::pair<UINT, UINT>> ranges;
    bool switches = false;  // labels of "ValueName\label" strings
};

const ListCase kLists[] = {
    {IDD_TV_PAGE, IDC_OUTPUT_MODE, {{IDS_TV_OUTPUT_MONITOR_ONLY, IDS_TV_OUTPUT_ALL_OFF}}},
    {IDD_TV_PAGE, IDC_TV_SCAN_MODE, {{IDS_SCAN_OVERSCAN, IDS_SCAN_UNDERSCAN}}},
    {IDD_TV_PAGE, IDC_TV_STANDARD, {{IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J}}},
    // The attributes the slider sets, the flicker filter last.
    {IDD_TV_PAGE, IDC_PICTURE_LIST, {{IDS_ATTR_GAMMA, IDS_ATTR_SHARPNESS}, {IDS_FLICKER_FILTER, IDS_FLICKER_FILTER}}},
    {IDD_TV_STANDARD_DETAILS, IDC_TV_STANDARD, {{IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J}}},
    {IDD_TV_STANDARD_DETAILS, IDC_STANDARD_COUNTRY, {{IDS_COUNTRY_FIRST, IDS_COUNTRY_LAST}}},
    {IDD_SUPINFO_CONTACTS, IDC_REGION_LIST, {{IDS_REGION_0, IDS_REGION_2}}},
    {IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, {{IDS_CONTACT_LABEL_WEB, IDS_CONTACT_LABEL_BBS_ISDN}}},
    {IDD_VIDEO_PAGE, IDC_PICTURE_LIST, {{IDS_ATTR_GAMMA, IDS_ATTR_SHARPNESS}}},
    {IDD_VIDEO_PAGE, IDC_VIDEO_SIGNAL, {{IDS_SIGNAL_COMPOSITE, IDS_SIGNAL_SVIDEO}}},
    {IDD_VIDEO_PAGE, IDC_VIDEO_STANDARD, {{IDS_STANDARD2_PAL_B, IDS_STANDARD2_NTSC_J}}},
    {IDD_LCD_PAGE, IDC_OUTPUT_MODE, {{IDS_LCD_OUTPUT_LCD_OFF, IDS_LCD_OUTPUT_LCD_ONLY}}},
    {IDD_OPT3D_PAGE, IDC_OPT3D_PROFILE_LIST, {{IDS_OPT3D_GLOBAL_NAME, IDS_OPT3D_GLOBAL_NAME}}},
    {IDD_OPT3D_PAGE, IDC_OPT3D_SWITCH_TREE, {{IDS_OPT3D_D3D_SWITCH_FIRST, IDS_OPT3D_D3D_SWITCH_LAST}}, true},
    // The findings that stand as sentences of their own.
    {IDD_INTEGRITY_RESULTS, IDC_RESULT_INFO_LIST,
     {{IDS_INTEGRITY_IRREGULAR_BUILDS, IDS_INTEGRITY_IRREGULAR_BUILDS},
      {IDS_INTEGRITY_SEVERAL_FOUND, IDS_INTEGRITY_ESSENTIAL_MISSING}}},
};

// A template hosted as its component shows it and filled by the shared fill.
struct Filled {
    explicit Filled(WORD dialog) : hosted(qorrcja::Library(), dialog)
    {
        qorrcja::FillDialog(hosted.Window(), qorrcja::Library(), dialog);
    }
    HWND Control(int id) const { return GetDlgItem(hosted.Window(), id); }
    qorrcja::HostedDialog hosted;
};

TEST(FilledLists, ShowTheirRangeOfStringsInOrder)
{
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND control = filled.Control(c.control);
        ASSERT_NE(nullptr, control);
        std::vector<std::wstring> expected;
        for (const auto& [first, last] : c.ranges) {
            for (UINT id = first; id <= last; ++id) {
                if (auto text = qorrcja::StoredString(qorrcja::Library(), id))
                    expected.push_back(c.switches ? SwitchLabel(*text) : *text);
            }
        }
        EXPECT_EQ(Utf8(qorrcja::InShownOrder(control, expected)),
                  Utf8(qorrcja::ShownItems(qorrcja::InProcess(), control)));
    }
}

// Every list the map fills is one of the cases above, so that none goes
// unchecked.
TEST(FilledLists, EveryFilledListHasItsRangeAbove)
{
    std::set<std::pair<WORD, int>> known;
    for (const ListCase& c : kLists)
        known.insert({c.dialog, c.control});
    for (const qorrcja::FillEntry& entry : qorrcja::FillMap()) {
        if (entry.form != qorrcja::FillForm::Text)
            EXPECT_EQ(1u, known.count({entry.dialog, entry.control})) << Named(entry.dialog, entry.control);
    }
}

TEST(FilledLists, SwitchesShowTheirLabelWithoutTheValueName)
{
    Filled filled(IDD_OPT3D_PAGE);
    HWND tree = filled.Control(IDC_OPT3D_SWITCH_TREE);
    ASSERT_NE(nullptr, tree);
    std::vector<std::wstring> shown = qorrcja::ShownItems(qorrcja::InProcess(), tree);
    ASSERT_FALSE(shown.empty());
    for (const std::wstring& label : shown) {
        SCOPED_TRACE(qorrcja::Utf8(label));
        EXPECT_EQ(std::wstring::npos, label.find(L'\\'));
        EXPECT_FALSE(label.empty());
    }
}

// The second column of a list: each row's value, from the same row of the
// library's tables as the row's label.
TEST(FilledLists, EachRowShowsTheValueOfItsOwnLabel)
{
    struct Case {
        WORD dialog;
        int control;
        std::vector<UINT> labels;
        std::vector<UINT> values;  // IDS_SUPINFO_NO_INFORMATION where the label has none
    };
    std::vector<Case> cases;
    // Contacts: the first region's value of each label.
    Case contacts{IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, {}, {}};
    for (UINT label = IDS_CONTACT_LABEL_WEB; label <= IDS_CONTACT_LABEL_BBS_ISDN; ++label) {
        if (!qorrcja::StoredString(qorrcja::Library(), label))
            continue;
        UINT value = ContactValue(label, 0);
        contacts.labels.push_back(label);
        contacts.values.push_back(qorrcja::StoredString(qorrcja::Library(), value) ? value
                                                                                    : IDS_SUPINFO_NO_INFORMATION);
    }
    cases.push_back(contacts);
    // Picture attributes at their defaults, the flicker filter at a level.
    cases.push_back({IDD_TV_PAGE, IDC_PICTURE_LIST,
                     {IDS_ATTR_GAMMA, IDS_ATTR_BRIGHTNESS, IDS_ATTR_CONTRAST, IDS_ATTR_SATURATION, IDS_ATTR_HUE,
                      IDS_ATTR_SHARPNESS, IDS_FLICKER_FILTER},
                     {IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT,
                      IDS_LEVEL_LOW}});
    cases.push_back({IDD_VIDEO_PAGE, IDC_PICTURE_LIST,
                     {IDS_ATTR_GAMMA, IDS_ATTR_BRIGHTNESS, IDS_ATTR_CONTRAST, IDS_ATTR_SATURATION, IDS_ATTR_HUE,
                      IDS_ATTR_SHARPNESS},
                     std::vector<UINT>(6, IDS_TV_DEFAULT)});
    for (const Case& c : cases) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND list = filled.Control(c.control);
        ASSERT_NE(nullptr, list);
        std::vector<std::wstring> labels = qorrcja::ShownItems(qorrcja::InProcess(), list, 0);
        std::vector<std::wstring> values = qorrcja::ShownItems(qorrcja::InProcess(), list, 1);
        ASSERT_EQ(c.labels.size(), labels.size());
        ASSERT_EQ(c.labels.size(), values.size());
        for (size_t row = 0; row < c.labels.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row) + ", label " + std::to_string(c.labels[row]));
            EXPECT_EQ(qorrcja::Utf8(qorrcja::ExpectedString(c.labels[row])), qorrcja::Utf8(labels[row]));
            EXPECT_EQ(qorrcja::Utf8(qorrcja::ExpectedString(c.values[row])), qorrcja::Utf8(values[row]));
        }
    }
}

// The colour of the top-left pixel of the bitmap a picture control shows.
COLORREF TopLeftOfShownBitmap(HWND control)
{
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap == nullptr)
        return CLR_INVALID;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    COLORREF colour = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST(FilledPictures, MagentaBackgroundShowsAsTheFaceColour)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    struct Case {
        WORD dialog;
        int control;
        COLORREF expected;
    } cases[] = {
        {IDD_LCD_PAGE, IDC_PAGE_PICTURE, face},
        {IDD_TV_PAGE, IDC_PAGE_PICTURE, face},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, face},
        // The maker's logo is drawn on white, which stays.
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_PICTURE, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND control = filled.Control(c.control);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.expected, TopLeftOfShownBitmap(control));
    }
}

}  // namespace
