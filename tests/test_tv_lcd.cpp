// The TV page (107), the TV standard details dialog (147), the video page
// (163) and the LCD page (164), and the texts that fill them: option labels,
// page texts and country names.
#include "text/code_page.h"
#include "components/compare_dialog.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/strings.h"
#include "support/library.h"
#include "support/record.h"
#include "support/printers.h"
#include "components/hosting.h"

#include "zetdisplaycomres.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using qorrcja::Text;
using qorrcja::ReplaceAll;

using qorrcja::DialogTemplate;

constexpr DWORD kAbsent = 0xFFFFFFFFu;  // -1 as an extended template stores it

const WORD kDialogs[] = {IDD_TV_PAGE, IDD_TV_STANDARD_DETAILS, IDD_VIDEO_PAGE, IDD_LCD_PAGE};
const WORD kPages[] = {IDD_TV_PAGE, IDD_VIDEO_PAGE, IDD_LCD_PAGE};

const qorrcja::ControlTemplate& Ctl(const DialogTemplate& t, DWORD id)
{
    const auto* c = t.Control(id);
    if (c == nullptr)
        throw std::runtime_error("control " + std::to_string(id) + " is missing");
    return *c;
}

std::vector<DWORD> IdsWith(const DialogTemplate& t, bool (*pick)(DWORD style))
{
    std::vector<DWORD> ids;
    for (const auto& c : t.controls)
        if (pick(c.style))
            ids.push_back(c.id);
    return ids;
}

// The ranges the area owns, in which every other identifier is absent.
const std::vector<std::pair<UINT, UINT>> kOwnedRanges = {{1000, 1107}, {3000, 4999}};

// The identifiers that the area's strings use (option labels with the LCD
// output modes, page texts, second standards list, countries, LCD texts):
// the accepted record's present strings (tests/snapshot/catalogue.txt) in
// the ranges the area owns.
const std::vector<std::pair<UINT, UINT>>& PresentRanges()
{
    static const std::vector<std::pair<UINT, UINT>> ranges = qorrcja::RecordStringRanges(kOwnedRanges);
    return ranges;
}

bool Expected(UINT id)
{
    for (auto [first, last] : PresentRanges())
        if (id >= first && id <= last)
            return true;
    return false;
}

std::vector<UINT> PresentIds()
{
    return qorrcja::RecordStringIds(kOwnedRanges);
}

// ---------------------------------------------------------------------------
// Raw templates: what the resource compiler stored.

// Keyword statements add WS_TABSTOP, WS_GROUP or WS_BORDER of their own and
// every control is visible unless told otherwise: the bits, in template order.
TEST(TvLcdTemplates, HiddenTabStopAndGroupBitsInTemplateOrder)
{
    struct Case {
        WORD id;
        std::vector<DWORD> hidden, tabStops, groups;
    };
    const Case cases[] = {
        {IDD_TV_PAGE,
         {IDC_ERROR_TEXT, IDC_SLIDER_LEFT_FRAME, IDC_SLIDER_RIGHT_FRAME, IDC_TV_ADVANCED_GROUP, IDC_TV_SCAN_LABEL,
          IDC_TV_SCAN_MODE, IDC_METHOD_LABEL, IDC_TV_STANDARD, IDC_DETAILS},
         {IDC_POSITION_UP, IDC_POSITION_LEFT, IDC_POSITION_DOWN, IDC_POSITION_RIGHT, IDC_QUICK_ADJUST, IDC_PICTURE_LIST,
          IDC_PAGE_SLIDER, IDC_SUPPORT_CENTRE, IDC_RESET, IDC_OUTPUT_MODE, IDC_TV_ADVANCED, IDC_TV_SCAN_MODE,
          IDC_TV_STANDARD, IDC_DETAILS},
         {IDC_PICTURE_GROUP, IDC_ERROR_TEXT, IDC_OUTPUT_GROUP, IDC_TV_ADVANCED_GROUP, IDC_TV_SCAN_LABEL,
          IDC_METHOD_LABEL}},
        {IDD_TV_STANDARD_DETAILS,
         {},
         {IDC_TV_STANDARD, IDC_STANDARD_AUTO, IDC_STANDARD_COUNTRY, IDOK, IDC_STANDARD_HELP},
         {IDC_STANDARD_GROUP, kAbsent, IDC_STANDARD_NOTE, kAbsent}},
        {IDD_VIDEO_PAGE,
         {IDC_SLIDER_LEFT_FRAME, IDC_SLIDER_RIGHT_FRAME},
         {IDC_RESET, IDC_PICTURE_LIST, IDC_PAGE_SLIDER, IDC_VIDEO_STANDARD, IDC_DETAILS, IDC_VIDEO_SIGNAL,
          IDC_DESKTOP_MANAGER, IDC_SUPPORT_CENTRE},
         {IDC_PICTURE_GROUP, IDC_VIDEO_ADVANCED_GROUP, IDC_METHOD_LABEL, IDC_VIDEO_SIGNAL_LABEL}},
        {IDD_LCD_PAGE,
         {IDC_ERROR_TEXT},
         {IDC_POSITION_UP, IDC_POSITION_LEFT, IDC_POSITION_DOWN, IDC_POSITION_RIGHT, IDC_QUICK_ADJUST, IDC_OUTPUT_MODE,
          IDC_LCD_LANDSCAPE, IDC_LCD_SCALE_NONE, IDC_GAMMA_ENABLE, IDC_PAGE_SLIDER, IDC_DESKTOP_MANAGER,
          IDC_SUPPORT_CENTRE, IDC_RESET},
         {IDC_LCD_LANDSCAPE, IDC_LCD_SCALE_NONE, IDC_GAMMA_GROUP, IDC_ERROR_TEXT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        DialogTemplate t = qorrcja::LibraryDialog(c.id);
        EXPECT_EQ(c.hidden, IdsWith(t, [](DWORD s) { return !(s & WS_VISIBLE); }));
        EXPECT_EQ(c.tabStops, IdsWith(t, [](DWORD s) { return (s & WS_TABSTOP) != 0; }));
        EXPECT_EQ(c.groups, IdsWith(t, [](DWORD s) { return (s & WS_GROUP) != 0; }));
        // No control of these templates has an extended style.
        for (const auto& ctl : t.controls)
            EXPECT_EQ(0u, ctl.exStyle) << "control " << ctl.id;
    }
}

// The controls whose kind a script statement can get wrong: the whole style
// word, the class and how the text is stored.
TEST(TvLcdTemplates, ControlsOfUnusualKinds)
{
    constexpr DWORD V = WS_CHILD | WS_VISIBLE;
    struct Case {
        WORD dialog;
        DWORD id;
        WORD classOrdinal;  // 0: a class given by name
        const wchar_t* className;
        DWORD style;
    };
    const DWORD listStyle = V | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;
    const DWORD sliderStyle = V | TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP;
    const Case cases[] = {
        // bitmap statics that name no image
        {IDD_TV_PAGE, IDC_PAGE_PICTURE, qorrcja::kStatic, nullptr, V | SS_BITMAP | SS_NOTIFY},
        {IDD_VIDEO_PAGE, IDC_PAGE_PICTURE, qorrcja::kStatic, nullptr, V | SS_BITMAP | SS_NOTIFY},
        {IDD_LCD_PAGE, IDC_PAGE_PICTURE, qorrcja::kStatic, nullptr, V | SS_BITMAP},
        // owner-drawn position buttons
        {IDD_TV_PAGE, IDC_POSITION_UP, qorrcja::kButton, nullptr, V | BS_OWNERDRAW | WS_TABSTOP},
        {IDD_LCD_PAGE, IDC_POSITION_RIGHT, qorrcja::kButton, nullptr, V | BS_OWNERDRAW | WS_TABSTOP},
        // hidden frames at the slider's ends, without WS_GROUP
        {IDD_TV_PAGE, IDC_SLIDER_LEFT_FRAME, qorrcja::kStatic, nullptr, WS_CHILD | SS_BLACKFRAME},
        {IDD_VIDEO_PAGE, IDC_SLIDER_RIGHT_FRAME, qorrcja::kStatic, nullptr, WS_CHILD | SS_BLACKFRAME},
        // hidden centred error text
        {IDD_TV_PAGE, IDC_ERROR_TEXT, qorrcja::kStatic, nullptr, WS_CHILD | SS_CENTER | WS_GROUP},
        {IDD_LCD_PAGE, IDC_ERROR_TEXT, qorrcja::kStatic, nullptr, WS_CHILD | SS_CENTER | WS_GROUP},
        // push-like radio button alone in its group
        {IDD_TV_PAGE, IDC_TV_ADVANCED, qorrcja::kButton, nullptr, V | BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP},
        // hidden group box and push button
        {IDD_TV_PAGE, IDC_TV_ADVANCED_GROUP, qorrcja::kButton, nullptr, WS_CHILD | BS_GROUPBOX | WS_GROUP},
        {IDD_TV_PAGE, IDC_DETAILS, qorrcja::kButton, nullptr, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP},
        // radio buttons: only the first of each group starts it and is a tab stop
        {IDD_LCD_PAGE, IDC_LCD_LANDSCAPE, qorrcja::kButton, nullptr, V | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {IDD_LCD_PAGE, IDC_LCD_PORTRAIT, qorrcja::kButton, nullptr, V | BS_AUTORADIOBUTTON},
        {IDD_LCD_PAGE, IDC_LCD_SCALE_ZOOM, qorrcja::kButton, nullptr, V | BS_AUTORADIOBUTTON},
        // group boxes without WS_GROUP
        {IDD_LCD_PAGE, IDC_LCD_SCALING_GROUP, qorrcja::kButton, nullptr, V | BS_GROUPBOX},
        // read-only edit box without a tab stop
        {IDD_LCD_PAGE, IDC_GAMMA_VALUE, qorrcja::kEdit, nullptr, V | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
        // check box and default button of the modal dialog
        {IDD_TV_STANDARD_DETAILS, IDC_STANDARD_AUTO, qorrcja::kButton, nullptr, V | BS_AUTOCHECKBOX | WS_TABSTOP},
        {IDD_TV_STANDARD_DETAILS, IDOK, qorrcja::kButton, nullptr, V | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDD_TV_STANDARD_DETAILS, kAbsent, qorrcja::kStatic, nullptr, V | SS_LEFT | WS_GROUP},
        // common controls, their class names as written
        {IDD_TV_PAGE, IDC_PICTURE_LIST, 0, L"SysListView32", listStyle},
        {IDD_VIDEO_PAGE, IDC_PICTURE_LIST, 0, L"SysListView32", listStyle},
        {IDD_VIDEO_PAGE, IDC_PAGE_SLIDER, 0, L"msctls_trackbar32", sliderStyle},
        {IDD_LCD_PAGE, IDC_PAGE_SLIDER, 0, L"msctls_trackbar32", sliderStyle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << "/" << c.id);
        DialogTemplate t = qorrcja::LibraryDialog(c.dialog);
        const auto& ctl = Ctl(t, c.id);
        if (c.classOrdinal != 0)
            EXPECT_EQ(qorrcja::Ordinal(c.classOrdinal), ctl.windowClass);
        else
            EXPECT_EQ(qorrcja::Named(c.className), ctl.windowClass);
        EXPECT_EQ(c.style, ctl.style) << std::hex << ctl.style;
        EXPECT_FALSE(ctl.text.isOrdinal);
    }
    // The pages' pictures name no bitmap: an empty text, not an ordinal.
    for (WORD page : kPages) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(Ctl(qorrcja::LibraryDialog(page), IDC_PAGE_PICTURE).text.Empty());
    }
}

TEST(TvLcdTemplates, EveryComboBoxIsASortedDropDownList)
{
    const std::map<WORD, std::vector<DWORD>> combos = {
        {IDD_TV_PAGE, {IDC_OUTPUT_MODE, IDC_TV_SCAN_MODE, IDC_TV_STANDARD}},
        {IDD_TV_STANDARD_DETAILS, {IDC_TV_STANDARD, IDC_STANDARD_COUNTRY}},
        {IDD_VIDEO_PAGE, {IDC_VIDEO_STANDARD, IDC_VIDEO_SIGNAL}},
        {IDD_LCD_PAGE, {IDC_OUTPUT_MODE}},
    };
    for (const auto& [dialog, expected] : combos) {
        SCOPED_TRACE(dialog);
        DialogTemplate t = qorrcja::LibraryDialog(dialog);
        std::vector<DWORD> found;
        for (const auto& c : t.controls) {
            if (!c.windowClass.IsOrdinal(qorrcja::kComboBox))
                continue;
            found.push_back(c.id);
            EXPECT_EQ(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, c.style & ~WS_VISIBLE)
                << c.id << " " << std::hex << c.style;
            EXPECT_TRUE(c.text.Empty());
        }
        EXPECT_EQ(expected, found);
    }
}

// Controls of the same role keep identifier and kind from page to page; the
// three identifiers that change kind do so as the pages need.
TEST(TvLcdTemplates, SharedIdentifiersAcrossThePages)
{
    DialogTemplate tv = qorrcja::LibraryDialog(IDD_TV_PAGE);
    DialogTemplate video = qorrcja::LibraryDialog(IDD_VIDEO_PAGE);
    DialogTemplate lcd = qorrcja::LibraryDialog(IDD_LCD_PAGE);
    DialogTemplate details = qorrcja::LibraryDialog(IDD_TV_STANDARD_DETAILS);

    auto same = [](const qorrcja::ControlTemplate& a, const qorrcja::ControlTemplate& b) {
        return a.style == b.style && a.windowClass.isOrdinal == b.windowClass.isOrdinal &&
               a.windowClass.ordinal == b.windowClass.ordinal && a.windowClass.text == b.windowClass.text &&
               a.text.text == b.text.text && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
    };
    // The video page repeats the TV page's picture, list, frames and slider.
    for (DWORD id : {IDC_PAGE_PICTURE, IDC_PICTURE_LIST, IDC_SLIDER_LEFT_FRAME, IDC_PAGE_SLIDER, IDC_SLIDER_RIGHT_FRAME})
        EXPECT_TRUE(same(Ctl(tv, id), Ctl(video, id))) << id;
    // The error text lies in the same place on the TV and LCD pages.
    EXPECT_TRUE(same(Ctl(tv, IDC_ERROR_TEXT), Ctl(lcd, IDC_ERROR_TEXT)));

    auto kind = [](const qorrcja::ControlTemplate& c) {
        DWORD type = c.windowClass.IsOrdinal(qorrcja::kButton) ? (c.style & BS_TYPEMASK)
                     : c.windowClass.IsOrdinal(qorrcja::kStatic) ? (c.style & SS_TYPEMASK)
                                                            : 0;
        return std::make_pair(c.windowClass.ordinal, type);
    };
    for (DWORD id : {IDC_PAGE_PICTURE, IDC_POSITION_GROUP, IDC_POSITION_UP, IDC_POSITION_LEFT, IDC_POSITION_DOWN,
                     IDC_POSITION_RIGHT, IDC_QUICK_ADJUST, IDC_OUTPUT_GROUP, IDC_OUTPUT_MODE, IDC_SUPPORT_CENTRE,
                     IDC_RESET, IDC_ERROR_TEXT, IDC_PAGE_SLIDER})
        EXPECT_EQ(kind(Ctl(tv, id)), kind(Ctl(lcd, id))) << id;
    for (DWORD id : {IDC_PICTURE_GROUP, IDC_RESET, IDC_SUPPORT_CENTRE, IDC_DETAILS, IDC_METHOD_LABEL})
        EXPECT_EQ(kind(Ctl(tv, id)), kind(Ctl(video, id))) << id;
    EXPECT_EQ(kind(Ctl(details, IDC_TV_STANDARD)), kind(Ctl(tv, IDC_TV_STANDARD)));
    EXPECT_EQ(kind(Ctl(details, IDC_STANDARD_NOTE)), kind(Ctl(tv, IDC_METHOD_LABEL)));

    const auto groupBox = std::make_pair(WORD(qorrcja::kButton), DWORD(BS_GROUPBOX));
    const auto frame = std::make_pair(WORD(qorrcja::kStatic), DWORD(SS_BLACKFRAME));
    EXPECT_EQ(frame, kind(Ctl(tv, IDC_SLIDER_RIGHT_FRAME)));
    EXPECT_EQ(frame, kind(Ctl(video, IDC_SLIDER_RIGHT_FRAME)));
    EXPECT_EQ(groupBox, kind(Ctl(lcd, IDC_GAMMA_GROUP)));
    EXPECT_EQ(groupBox, kind(Ctl(lcd, IDC_LCD_ORIENTATION_GROUP)));
    EXPECT_EQ(groupBox, kind(Ctl(video, IDC_VIDEO_ADVANCED_GROUP)));
    // The LCD page's picture group has an identifier of its own.
    EXPECT_EQ(nullptr, lcd.Control(IDC_PICTURE_GROUP));
    EXPECT_EQ(groupBox, kind(Ctl(lcd, IDC_LCD_PICTURE_GROUP)));
    // The video page has no position pad, quick adjustment, output group or error text.
    for (DWORD id : {IDC_POSITION_GROUP, IDC_POSITION_UP, IDC_QUICK_ADJUST, IDC_OUTPUT_GROUP, IDC_OUTPUT_MODE,
                     IDC_ERROR_TEXT})
        EXPECT_EQ(nullptr, video.Control(id)) << id;
    // The details dialog closes with IDOK and has no IDCANCEL.
    EXPECT_EQ(nullptr, details.Control(IDCANCEL));
    // The LCD page's error text comes last.
    EXPECT_EQ(DWORD(IDC_ERROR_TEXT), lcd.controls.back().id);
}

struct Box {
    int left, top, right, bottom;
};
Box BoxOf(const qorrcja::ControlTemplate& c)
{
    return {c.x, c.y, c.x + c.cx, c.y + c.cy};
}
bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(TvLcdTemplates, LayoutRelations)
{
    for (WORD dialog : kDialogs) {
        SCOPED_TRACE(dialog);
        DialogTemplate t = qorrcja::LibraryDialog(dialog);
        const Box page{0, 0, t.cx, t.cy};
        for (const auto& c : t.controls) {
            // A combo box's height is that of its open list, which may reach beyond.
            Box b = BoxOf(c);
            if (c.windowClass.IsOrdinal(qorrcja::kComboBox))
                b.bottom = b.top + 12;
            EXPECT_TRUE(Inside(b, page)) << c.id;
        }
    }
    // The position pad: four 17 x 16 buttons in a cross inside their group.
    for (WORD dialog : {IDD_TV_PAGE, IDD_LCD_PAGE}) {
        SCOPED_TRACE(dialog);
        DialogTemplate t = qorrcja::LibraryDialog(dialog);
        const auto &up = Ctl(t, IDC_POSITION_UP), &left = Ctl(t, IDC_POSITION_LEFT),
                   &down = Ctl(t, IDC_POSITION_DOWN), &right = Ctl(t, IDC_POSITION_RIGHT);
        for (const auto* b : {&up, &left, &down, &right}) {
            EXPECT_EQ(17, b->cx);
            EXPECT_EQ(16, b->cy);
            EXPECT_TRUE(b->text.Empty());
            EXPECT_TRUE(Inside(BoxOf(*b), BoxOf(Ctl(t, IDC_POSITION_GROUP))));
        }
        EXPECT_EQ(up.x, down.x);
        EXPECT_EQ(left.y, right.y);
        EXPECT_LT(up.y, left.y);
        EXPECT_LT(left.y, down.y);
        EXPECT_LT(left.x, up.x);
        EXPECT_LT(up.x, right.x);
    }
    // Hidden 9 x 8 frames at the slider's two ends, centred on its height.
    for (WORD dialog : {IDD_TV_PAGE, IDD_VIDEO_PAGE}) {
        SCOPED_TRACE(dialog);
        DialogTemplate t = qorrcja::LibraryDialog(dialog);
        Box slider = BoxOf(Ctl(t, IDC_PAGE_SLIDER));
        Box leftFrame = BoxOf(Ctl(t, IDC_SLIDER_LEFT_FRAME)), rightFrame = BoxOf(Ctl(t, IDC_SLIDER_RIGHT_FRAME));
        for (const Box& f : {leftFrame, rightFrame}) {
            EXPECT_EQ(9, f.right - f.left);
            EXPECT_EQ(8, f.bottom - f.top);
            EXPECT_LE(std::abs((f.top + f.bottom) - (slider.top + slider.bottom)), 2);
        }
        EXPECT_LE(leftFrame.right, slider.left);
        EXPECT_GE(rightFrame.left, slider.right);
    }
    // Group boxes enclose the controls they name.
    struct Group {
        WORD dialog;
        DWORD group;
        std::vector<DWORD> members;
    };
    const Group groups[] = {
        {IDD_TV_PAGE, IDC_OUTPUT_GROUP, {IDC_OUTPUT_MODE}},
        {IDD_TV_PAGE, IDC_TV_ADVANCED_GROUP, {1125, 1151, 1123, 1128, 1120}},
        {IDD_TV_PAGE, IDC_PICTURE_GROUP, {1121, 1090, 1139, 1118, 1085, 1083, 1119}},
        {IDD_VIDEO_PAGE, IDC_VIDEO_ADVANCED_GROUP, {1123, 1132, 1120, 1141, 1130}},
        {IDD_LCD_PAGE, IDC_LCD_ORIENTATION_GROUP, {1167, 1168}},
        {IDD_LCD_PAGE, IDC_LCD_SCALING_GROUP, {1169, 1170}},
        {IDD_LCD_PAGE, IDC_GAMMA_GROUP, {1159, 1085, 1102}},
        {IDD_LCD_PAGE, IDC_LCD_PICTURE_GROUP, {1121, 1090, 1205, 1124, 1091, 1092, 1116, 1139}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.dialog);
        DialogTemplate t = qorrcja::LibraryDialog(g.dialog);
        for (DWORD id : g.members) {
            Box b = BoxOf(Ctl(t, id));
            if (Ctl(t, id).windowClass.IsOrdinal(qorrcja::kComboBox))
                b.bottom = b.top + 12;
            EXPECT_TRUE(Inside(b, BoxOf(Ctl(t, g.group)))) << g.dialog << ": " << id << " in " << g.group;
        }
    }
    // The three buttons at the foot of the LCD page lie outside its picture group.
    DialogTemplate lcd = qorrcja::LibraryDialog(IDD_LCD_PAGE);
    for (DWORD id : {IDC_DESKTOP_MANAGER, IDC_SUPPORT_CENTRE, IDC_RESET})
        EXPECT_GE(Ctl(lcd, id).y, BoxOf(Ctl(lcd, IDC_LCD_PICTURE_GROUP)).bottom) << id;
}

// ---------------------------------------------------------------------------
// Pages and dialogs created under Wine, as the components create them.

TEST(TvLcdPages, CreatedInAPropertySheetWithEveryControl)
{
    const std::map<WORD, UINT> tabNames = {
        {IDD_TV_PAGE, IDS_TV_NAME}, {IDD_VIDEO_PAGE, IDS_VIDEO_NAME}, {IDD_LCD_PAGE, IDS_LCD_NAME}};
    for (WORD id : kPages) {
        SCOPED_TRACE(id);
        qorrcja::PropertySheetPage sheet(qorrcja::Library(), id);
        ASSERT_NE(nullptr, sheet.Page());
        // The template's WS_DISABLED does not reach the page the sheet shows.
        EXPECT_TRUE(IsWindowEnabled(sheet.Page()));
        DialogTemplate t = qorrcja::LibraryDialog(id);
        EXPECT_EQ(qorrcja::Utf8(t.caption), qorrcja::Utf8(sheet.TabLabel()));
        EXPECT_EQ(qorrcja::Utf8(Text(tabNames.at(id))), qorrcja::Utf8(sheet.TabLabel()));
        // Every control of the template, in its order, with its class, styles,
        // text and place.
        EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(sheet.Page(), t));
    }
}

TEST(TvLcdDialogs, StandardDetailsCreatedAsAModalDialog)
{
    qorrcja::CreatedDialog dialog(qorrcja::Library(), IDD_TV_STANDARD_DETAILS);
    ASSERT_NE(nullptr, dialog.Window()) << dialog.Error();
    DialogTemplate t = qorrcja::LibraryDialog(IDD_TV_STANDARD_DETAILS);
    HWND w = dialog.Window();
    EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(qorrcja::Utf8(t.caption), qorrcja::Utf8(qorrcja::TextOf(w)));
    EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(w, t));
    EXPECT_EQ(IDOK, LOWORD(SendMessageW(w, DM_GETDEFID, 0, 0)));
    EXPECT_EQ(nullptr, GetDlgItem(w, IDCANCEL));
}

// The hidden controls exist as soon as the page does, and a component fills
// and shows them without creating them again.
TEST(TvLcdPages, HiddenControlsCanBeFilledAndShown)
{
    const std::map<WORD, std::vector<int>> hidden = {
        {IDD_TV_PAGE, {IDC_TV_ADVANCED_GROUP, IDC_TV_SCAN_LABEL, IDC_TV_SCAN_MODE, IDC_METHOD_LABEL, IDC_TV_STANDARD,
                       IDC_DETAILS, IDC_ERROR_TEXT}},
        {IDD_LCD_PAGE, {IDC_ERROR_TEXT}},
    };
    for (const auto& [page, ids] : hidden) {
        qorrcja::PropertySheetPage sheet(qorrcja::Library(), page);
        HWND p = sheet.Page();
        for (int id : ids) {
            SCOPED_TRACE(testing::Message() << page << "/" << id);
            HWND h = GetDlgItem(p, id);
            ASSERT_NE(nullptr, h);
            EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
            const std::wstring cls = qorrcja::ClassOf(h);
            if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) {
                SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"PAL"));
                EXPECT_EQ(1, SendMessageW(h, CB_GETCOUNT, 0, 0));
            } else {
                EXPECT_TRUE(SetWindowTextW(h, L"filled\nat run time"));
            }
            ShowWindow(h, SW_SHOW);
            qorrcja::PumpMessages();
            EXPECT_EQ(h, GetDlgItem(p, id));
            EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
            if (lstrcmpiW(cls.c_str(), L"ComboBox") != 0) {
                EXPECT_EQ(L"filled\nat run time", qorrcja::TextOf(h));
            }
        }
    }
}

// Items come out sorted whatever order a component adds them in.
TEST(TvLcdPages, ComboBoxesSortTheirItems)
{
    auto check = [](HWND dialog, int id) {
        SCOPED_TRACE(id);
        HWND combo = GetDlgItem(dialog, id);
        ASSERT_NE(nullptr, combo);
        for (UINT s = IDS_STANDARD_NTSC_J; s >= IDS_STANDARD_PAL; --s)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(s).c_str()));
        EXPECT_EQ(qorrcja::Utf8(Text(IDS_STANDARD_NTSC)), qorrcja::Utf8(qorrcja::ComboItem(combo, 0)));
        EXPECT_EQ(qorrcja::Utf8(Text(IDS_STANDARD_NTSC_J)), qorrcja::Utf8(qorrcja::ComboItem(combo, 1)));
    };
    for (WORD page : kPages) {
        qorrcja::PropertySheetPage sheet(qorrcja::Library(), page);
        for (const auto& c : qorrcja::LibraryDialog(page).controls)
            if (c.windowClass.IsOrdinal(qorrcja::kComboBox))
                check(sheet.Page(), static_cast<int>(c.id));
    }
    qorrcja::CreatedDialog details(qorrcja::Library(), IDD_TV_STANDARD_DETAILS);
    ASSERT_NE(nullptr, details.Window());
    check(details.Window(), IDC_TV_STANDARD);
    check(details.Window(), IDC_STANDARD_COUNTRY);
}

bool Checked(HWND page, int id)
{
    return SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Orientation and scaling are two radio groups: a click changes its own group only.
TEST(TvLcdPages, LcdRadioGroupsExcludeWithinThemselvesOnly)
{
    qorrcja::PropertySheetPage sheet(qorrcja::Library(), IDD_LCD_PAGE);
    HWND p = sheet.Page();
    struct Step {
        int click;
        bool landscape, portrait, none, zoom;
    };
    const Step steps[] = {
        {IDC_LCD_LANDSCAPE, true, false, false, false},
        {IDC_LCD_SCALE_NONE, true, false, true, false},
        {IDC_LCD_PORTRAIT, false, true, true, false},
        {IDC_LCD_SCALE_ZOOM, false, true, false, true},
        {IDC_LCD_LANDSCAPE, true, false, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        SendDlgItemMessageW(p, s.click, BM_CLICK, 0, 0);
        qorrcja::PumpMessages();
        EXPECT_EQ(s.landscape, Checked(p, IDC_LCD_LANDSCAPE));
        EXPECT_EQ(s.portrait, Checked(p, IDC_LCD_PORTRAIT));
        EXPECT_EQ(s.none, Checked(p, IDC_LCD_SCALE_NONE));
        EXPECT_EQ(s.zoom, Checked(p, IDC_LCD_SCALE_ZOOM));
    }
    // Arrow keys cycle within a group, which ends where the next begins: the
    // orientation group takes in the scaling group box, not its buttons.
    auto cycle = [&](int start) {
        std::vector<int> ids;
        HWND first = GetDlgItem(p, start);
        HWND h = first;
        do {
            ids.push_back(GetDlgCtrlID(h));
            h = GetNextDlgGroupItem(p, h, FALSE);
        } while (h != nullptr && h != first && ids.size() < 30);
        return ids;
    };
    EXPECT_EQ((std::vector<int>{IDC_LCD_LANDSCAPE, IDC_LCD_PORTRAIT, IDC_LCD_SCALING_GROUP}), cycle(IDC_LCD_LANDSCAPE));
    EXPECT_EQ((std::vector<int>{IDC_LCD_SCALE_NONE, IDC_LCD_SCALE_ZOOM}), cycle(IDC_LCD_SCALE_NONE));
}

// The advanced-settings toggle is the only radio button of its group: a click
// checks it and touches nothing else on the page.
TEST(TvLcdPages, AdvancedToggleIsAPushLikeRadioButtonOfItsOwn)
{
    qorrcja::PropertySheetPage sheet(qorrcja::Library(), IDD_TV_PAGE);
    HWND p = sheet.Page();
    SendDlgItemMessageW(p, IDC_QUICK_ADJUST, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(p, IDC_TV_ADVANCED, BM_CLICK, 0, 0);
    qorrcja::PumpMessages();
    EXPECT_TRUE(Checked(p, IDC_TV_ADVANCED));
    EXPECT_TRUE(Checked(p, IDC_QUICK_ADJUST));
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(p, IDC_TV_ADVANCED), GWL_STYLE) & BS_PUSHLIKE);
}

// ---------------------------------------------------------------------------
// Strings.

TEST(TvLcdStrings, PresentExactlyWhereExpected)
{
    std::set<WORD> blocks;
    for (auto [first, last] : kOwnedRanges) {
        for (UINT id = first; id <= last; ++id) {
            auto s = qorrcja::StoredString(qorrcja::Library(), id);
            EXPECT_EQ(Expected(id), s.has_value())
                << "string " << id << ": listed in the record's catalogue.txt (first), held by the library (second); "
                << qorrcja::kRecordAdvice;
            if (!s)
                continue;
            EXPECT_FALSE(s->empty()) << id;
            blocks.insert(static_cast<WORD>(id / 16 + 1));
        }
    }
    ASSERT_FALSE(PresentIds().empty()) << "the record lists no string of the area";
    for (WORD block : blocks)
        EXPECT_EQ(std::vector<WORD>{qorrcja::kJapanese}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_STRING, block)) << block;
    // Absent identifiers fail through LoadString as for any missing resource:
    // those just before and after each run of the area.
    std::vector<UINT> absent;
    for (auto [first, last] : PresentRanges())
        for (UINT id : {first - 1, last + 1})
            if (!Expected(id) && std::any_of(kOwnedRanges.begin(), kOwnedRanges.end(), [id](auto r) {
                    return id >= r.first && id <= r.second;
                }))
                absent.push_back(id);
    for (UINT id : absent) {
        wchar_t buffer[16] = {L'x'};
        EXPECT_EQ(0, LoadStringW(qorrcja::Library(), id, buffer, 16)) << id;
    }
}

// Texts whose ampersands, blanks, brackets, widths or line feeds a
// conversion could change.
TEST(TvLcdStrings, TextsConversionCanDamage)
{
    const std::pair<UINT, const wchar_t*> cases[] = {
        {3006, L"TV && ﾋﾞﾃﾞｵ"},
        {1101, L"LCD & ﾓﾆﾀ(重複)"},
        {1102, L"LCD & ﾓﾆﾀ(個別)"},
        {1105, L"TV & ﾓﾆﾀ(重複)"},
        {1106, L"TV & ﾓﾆﾀ(個別)"},
        {3547, L"ココスキーリング島"},
        {3515, L"ｱｿﾞﾚｽ諸島(ﾎﾟﾙﾄｶﾞﾙ)"},
        {3571, L"ﾌｪﾛｰ諸島(ﾃﾞﾝﾏｰｸ)"},
        {3202, L"(ｻﾌﾞﾀｲﾌﾟ: {SUB_TYPE})"},
        {1060, L"ﾌﾙｽｸﾘｰﾝ (ｵｰﾊﾞｰｽｷｬﾝ)"},
        {3109, L"ﾌﾘｯｶｰ ﾌｨﾙﾀ"},
        {3410, L"PAL 複合N"},
        {1049, L"PAL N-"},
        {1051, L"NTSC_M"},
        {3411, L"NTSC M"},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(qorrcja::Utf8(text), qorrcja::Utf8(Text(id)));
        EXPECT_EQ(qorrcja::Utf8(text), qorrcja::Utf8(qorrcja::LoadText(qorrcja::Library(), id)));
    }
    // Control texts: the line feed of the error text, the arrows of the
    // toggle, and the blank that only the video page puts in "Desktop Manager".
    DialogTemplate tv = qorrcja::LibraryDialog(IDD_TV_PAGE);
    DialogTemplate video = qorrcja::LibraryDialog(IDD_VIDEO_PAGE);
    DialogTemplate lcd = qorrcja::LibraryDialog(IDD_LCD_PAGE);
    const wchar_t* error = L"DO NOT TRANSLATE THIS STRING\nError message goes here!";
    EXPECT_EQ(qorrcja::Utf8(error), qorrcja::Utf8(Ctl(tv, IDC_ERROR_TEXT).text.text));
    EXPECT_EQ(qorrcja::Utf8(error), qorrcja::Utf8(Ctl(lcd, IDC_ERROR_TEXT).text.text));
    EXPECT_EQ(qorrcja::Utf8(L"詳細設定(&D) >>"), qorrcja::Utf8(Ctl(tv, IDC_TV_ADVANCED).text.text));
    EXPECT_EQ(qorrcja::Utf8(L"ﾃﾞｽｸﾄｯﾌﾟ ﾏﾈｰｼﾞｬ(&M)"), qorrcja::Utf8(Ctl(video, IDC_DESKTOP_MANAGER).text.text));
    EXPECT_EQ(qorrcja::Utf8(L"ﾃﾞｽｸﾄｯﾌﾟﾏﾈｰｼﾞｬ(&M)"), qorrcja::Utf8(Ctl(lcd, IDC_DESKTOP_MANAGER).text.text));
}

// A doubled ampersand draws as one where mnemonics are processed.
TEST(TvLcdStrings, DoubledAmpersandDrawsAsOne)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    auto width = [&](const std::wstring& s, UINT flags) {
        RECT r{0, 0, 1000, 100};
        DrawTextW(dc, s.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | flags);
        return r.right - r.left;
    };
    std::wstring text = Text(IDS_TV_AND_VIDEO);
    EXPECT_EQ(width(text, 0), width(ReplaceAll(text, L"&&", L"&"), DT_NOPREFIX));
    EXPECT_GT(width(text, DT_NOPREFIX), width(text, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
}

// Every text of the area is in the code page 932 repertoire and survives the
// round trip that LoadStringA makes.
TEST(TvLcdStrings, EveryTextRoundTripsThroughCodePage932)
{
    ASSERT_EQ(932u, GetACP());
    std::vector<std::pair<std::string, std::wstring>> texts;
    for (UINT id : PresentIds())
        texts.emplace_back("string " + std::to_string(id), Text(id));
    for (WORD dialog : kDialogs) {
        DialogTemplate t = qorrcja::LibraryDialog(dialog);
        texts.emplace_back("caption " + std::to_string(dialog), t.caption);
        for (const auto& c : t.controls)
            texts.emplace_back("control " + std::to_string(dialog) + "/" + std::to_string(c.id), c.text.text);
    }
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(qorrcja::InCodePage932(text)) << what << ": " << qorrcja::Utf8(text);
    }
    // LoadStringA returns the same text in code page 932.
    for (UINT id : {UINT(IDS_TV_AND_VIDEO), UINT(IDS_LCD_APPLY_FIRST), 3547u, 3683u, UINT(IDS_SUB_TYPE)}) {
        SCOPED_TRACE(id);
        char narrow[512] = {};
        int n = LoadStringA(qorrcja::Library(), id, narrow, sizeof narrow);
        ASSERT_GT(n, 0);
        EXPECT_EQ(qorrcja::Utf8(Text(id)), qorrcja::Utf8(qorrcja::FromCodePage932(narrow, n)));
    }
}

// The two resolution limits, formatted as a component does with 1024 and 768.
TEST(TvLcdStrings, ResolutionLimitsFormatWithWsprintfA)
{
    ASSERT_EQ(932u, GetACP());
    for (UINT id : {IDS_TV_RESOLUTION_LIMIT, IDS_LCD_RESOLUTION_LIMIT}) {
        SCOPED_TRACE(id);
        char format[512] = {};
        ASSERT_GT(LoadStringA(qorrcja::Library(), id, format, sizeof format), 0);
        char formatted[512] = {};
        int n = wsprintfA(formatted, format, 1024, 768);
        std::wstring wide = qorrcja::FromCodePage932(formatted, n).value_or(L"");
        EXPECT_EQ(qorrcja::Utf8(ReplaceAll(Text(id), L"%dx%d", L"1024x768")), qorrcja::Utf8(wide));
        EXPECT_NE(std::wstring::npos, wide.find(L"解像度を1024x768以下に"));
    }
    // No other text of the area takes arguments.
    for (UINT id : PresentIds())
        if (id != IDS_TV_RESOLUTION_LIMIT && id != IDS_LCD_RESOLUTION_LIMIT) {
            EXPECT_EQ(std::wstring::npos, Text(id).find(L'%')) << id;
        }
}

// Braces occur only in tokens whose names the library stores (30001 to 30010),
// and only the value texts and the LCD prompts hold them.
TEST(TvLcdStrings, TokensAreStoredTokenNames)
{
    std::set<std::wstring> names;
    for (UINT id = 30001; id <= 30010; ++id)
        names.insert(Text(id));
    std::map<UINT, std::vector<std::wstring>> found;
    for (UINT id : PresentIds()) {
        const std::wstring s = Text(id);
        for (size_t open = s.find(L'{'); open != std::wstring::npos; open = s.find(L'{', open + 1)) {
            size_t close = s.find(L'}', open);
            ASSERT_NE(std::wstring::npos, close) << id;
            std::wstring name = s.substr(open + 1, close - open - 1);
            EXPECT_TRUE(names.count(name)) << id << ": " << qorrcja::Utf8(name);
            found[id].push_back(name);
        }
        size_t opens = std::count(s.begin(), s.end(), L'{'), closes = std::count(s.begin(), s.end(), L'}');
        EXPECT_EQ(opens, closes) << id;
    }
    const std::map<UINT, std::vector<std::wstring>> expected = {
        {IDS_GAMMA_PAL, {Text(IDS_TOKEN_GAMMAVALUE)}},
        {IDS_GAMMA_NTSC, {Text(IDS_TOKEN_GAMMAVALUE)}},
        {IDS_SUB_TYPE, {Text(IDS_TOKEN_SUB_TYPE)}},
        {IDS_LCD_UNAPPLIED, {Text(IDS_TOKEN_KXLCD_TAB)}}, {IDS_LCD_APPLY_FIRST, {Text(IDS_TOKEN_KXLCD_TAB)}},
    };
    EXPECT_EQ(expected, found);

    // A component replaces the tab-name token with the page's tab label: 4001
    // keeps a blank after it, 4002 none; 4001 holds one line feed, 4002 two.
    const std::wstring token = L"{" + Text(IDS_TOKEN_KXLCD_TAB) + L"}";
    const std::wstring tab = qorrcja::LibraryDialog(IDD_LCD_PAGE).caption;
    std::wstring unapplied = ReplaceAll(Text(IDS_LCD_UNAPPLIED), token, tab);
    std::wstring applyFirst = ReplaceAll(Text(IDS_LCD_APPLY_FIRST), token, tab);
    EXPECT_EQ(0u, unapplied.find(tab + L" ﾍﾟｰｼﾞ"));
    EXPECT_NE(std::wstring::npos, applyFirst.find(L"\n" + tab + L"ﾍﾟｰｼﾞ"));
    EXPECT_EQ(1, std::count(unapplied.begin(), unapplied.end(), L'\n'));
    EXPECT_EQ(2, std::count(applyFirst.begin(), applyFirst.end(), L'\n'));
    EXPECT_EQ(std::wstring::npos, unapplied.find(L'\r'));
}

// Texts that must agree with one another: the TV and LCD twins, the two
// output-mode lists, the two lists of standards, and the page texts that
// repeat a template's caption or label.
TEST(TvLcdStrings, TwinsAndRepeatedTexts)
{
    const std::pair<UINT, UINT> tvLcd[] = {
        {IDS_TV_REFUSE_FEW_COLOURS, IDS_LCD_REFUSE_FEW_COLOURS}, {IDS_TV_REFUSE_SAFE_MODE, IDS_LCD_REFUSE_SAFE_MODE},
        {IDS_TV_REFUSE_DRIVER, IDS_LCD_REFUSE_DRIVER},         {IDS_TV_REFUSE_INTERNAL, IDS_LCD_REFUSE_INTERNAL},
        {IDS_TV_REFUSE_DISPLAY_MODE, IDS_LCD_REFUSE_DISPLAY_MODE}, {IDS_TV_RESOLUTION_LIMIT, IDS_LCD_RESOLUTION_LIMIT},
        {IDS_TV_NOT_CONNECTED, IDS_LCD_NOT_CONNECTED},         {IDS_LCD_OUTPUT_DUPLICATED, IDS_TV_OUTPUT_DUPLICATED},
        {IDS_LCD_OUTPUT_SEPARATE, IDS_TV_OUTPUT_SEPARATE},
    };
    for (auto [a, b] : tvLcd) {
        SCOPED_TRACE(testing::Message() << a << " / " << b);
        bool tvFirst = a >= 3000;
        const std::wstring& from = tvFirst ? L"TV" : L"LCD";
        const std::wstring& to = tvFirst ? L"LCD" : L"TV";
        EXPECT_EQ(qorrcja::Utf8(ReplaceAll(Text(a), from, to)), qorrcja::Utf8(Text(b)));
    }
    // The refusals write out the suite's name.
    for (UINT id : {3010u, 3011u, 3012u, 3013u, 3014u, 4015u, 4016u, 4017u, 4018u, 4019u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(0u, Text(id).find(Text(IDS_SUITE_NAME)));

    }
    const std::pair<UINT, UINT> equal[] = {
        {IDS_TV_PICTURE_CONTROL, IDS_TV_PICTURE_CONTROL_2}, {IDS_SWITCH_OFF, IDS_LEVEL_OFF},
        {IDS_STANDARD_PAL_B, IDS_STANDARD2_PAL_B}, {IDS_STANDARD_PAL_D, IDS_STANDARD2_PAL_D},
        {IDS_STANDARD_PAL_G, IDS_STANDARD2_PAL_G}, {IDS_STANDARD_PAL_I, IDS_STANDARD2_PAL_I},
        {IDS_STANDARD_PAL_M, IDS_STANDARD2_PAL_M}, {IDS_STANDARD_PAL_N, IDS_STANDARD2_PAL_N},
    };
    for (auto [a, b] : equal) {
        SCOPED_TRACE(testing::Message() << a << " / " << b);
        EXPECT_EQ(qorrcja::Utf8(Text(a)), qorrcja::Utf8(Text(b)));
    }
    // The first list joins the NTSC letter with an underscore, the second with a blank.
    EXPECT_EQ(qorrcja::Utf8(ReplaceAll(Text(IDS_STANDARD_NTSC_M), L"_", L" ")),
              qorrcja::Utf8(Text(IDS_STANDARD2_NTSC_M)));
    EXPECT_EQ(qorrcja::Utf8(ReplaceAll(Text(IDS_STANDARD_NTSC_J), L"_", L" ")),
              qorrcja::Utf8(Text(IDS_STANDARD2_NTSC_J)));

    DialogTemplate tv = qorrcja::LibraryDialog(IDD_TV_PAGE);
    DialogTemplate video = qorrcja::LibraryDialog(IDD_VIDEO_PAGE);
    DialogTemplate lcd = qorrcja::LibraryDialog(IDD_LCD_PAGE);
    DialogTemplate details = qorrcja::LibraryDialog(IDD_TV_STANDARD_DETAILS);
    const std::pair<UINT, std::wstring> repeated[] = {
        {IDS_TV_NAME, tv.caption},
        {IDS_VIDEO_NAME, video.caption},
        {IDS_LCD_NAME, lcd.caption},
        {IDS_TV_PICTURE_CONTROL, Ctl(tv, IDC_PICTURE_GROUP).text.text},
        {IDS_TV_PICTURE_CONTROL, Ctl(video, IDC_PICTURE_GROUP).text.text},
        {IDS_TV_PICTURE_CONTROL, Ctl(lcd, IDC_LCD_PICTURE_GROUP).text.text},
        {IDS_LABEL_TV_STANDARD, Ctl(tv, IDC_METHOD_LABEL).text.text},
        {IDS_LABEL_SCAN_MODE, Ctl(tv, IDC_TV_SCAN_LABEL).text.text},
        {IDS_LABEL_VIDEO_STANDARD, Ctl(video, IDC_METHOD_LABEL).text.text},
        {IDS_LABEL_OUTPUT_MODE, Ctl(tv, IDC_OUTPUT_GROUP).text.text + L":"},
        {IDS_ATTR_GAMMA + 0u, ReplaceAll(Ctl(lcd, IDC_GAMMA_GROUP).text.text, L"(&G)", L"")},
        // The details captions: the standard's label without its colon, then "details".
        {IDS_VIDEO_STANDARD_DETAILS,
         ReplaceAll(details.caption, ReplaceAll(Text(IDS_LABEL_TV_STANDARD), L":", L""),
                 ReplaceAll(Text(IDS_LABEL_VIDEO_STANDARD), L":", L""))},
    };
    for (const auto& [id, text] : repeated) {
        SCOPED_TRACE(id);
        EXPECT_EQ(qorrcja::Utf8(text), qorrcja::Utf8(Text(id)));
    }
}

bool HalfWidthKatakana(wchar_t c)
{
    return c >= 0xFF66 && c <= 0xFF9F;
}
bool FullWidthKatakana(wchar_t c)
{
    return c >= 0x30A1 && c <= 0x30FC;
}

// The country names: distinct, trimmed, half-width katakana except 3547,
// hiragana only in "および", ASCII parentheses and blanks where they occur.
TEST(TvLcdStrings, CountryNamesKeepTheirScriptAndPunctuation)
{
    std::set<std::wstring> seen;
    std::set<UINT> withBlank, withParenthesis, fullWidth;
    const std::wstring wa = L"および";
    for (UINT id = IDS_COUNTRY_FIRST; id <= IDS_COUNTRY_LAST; ++id) {
        auto name = qorrcja::StoredString(qorrcja::Library(), id);
        if (!name)
            continue;
        SCOPED_TRACE(id);
        EXPECT_TRUE(seen.insert(*name).second) << "repeated name " << qorrcja::Utf8(*name);
        EXPECT_NE(L' ', name->front());
        EXPECT_NE(L' ', name->back());
        EXPECT_EQ(std::wstring::npos, name->find(L"  "));
        EXPECT_EQ(std::wstring::npos, name->find(L" ("));
        std::wstring rest = ReplaceAll(*name, wa, L"");
        for (wchar_t c : rest) {
            EXPECT_FALSE(c >= 0x3040 && c <= 0x309F) << "hiragana outside および";
            EXPECT_TRUE(c >= 0x20 && c != 0x3000 && c != L'&' && c != L'%' && c != L'{' && c != L'（' && c != L'）');
        }
        if (name->find(L' ') != std::wstring::npos)
            withBlank.insert(id);
        if (name->find(L'(') != std::wstring::npos) {
            withParenthesis.insert(id);
            EXPECT_EQ(L')', name->back());
        }
        bool half = std::any_of(name->begin(), name->end(), HalfWidthKatakana);
        bool full = std::any_of(name->begin(), name->end(), FullWidthKatakana);
        EXPECT_FALSE(half && full);
        if (full)
            fullWidth.insert(id);
    }
    EXPECT_EQ(238u, seen.size());
    EXPECT_EQ((std::set<UINT>{3528, 3559, 3591, 3654, 3683, 3716}), withBlank);
    EXPECT_EQ((std::set<UINT>{3515, 3571}), withParenthesis);
    EXPECT_EQ((std::set<UINT>{3547}), fullWidth);
}

}  // namespace
