// Support Centre: the three pages of the support information sheet, the
// integrity check's search notice, about box and results window, and their
// strings, checked as the Support Centre takes them from the library.
#include "text/code_page.h"
#include "components/compare_dialog.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/filled_lists.h"
#include "support/strings.h"
#include "support/library.h"
#include "support/record.h"
#include "support/printers.h"
#include "components/hosting.h"
#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using qorrcja::Text;
using qorrcja::EndsWith;
using qorrcja::Count;

// The ranges this area owns wholly (2507 and 2508 belong to the reset
// prompts), and the ids it holds inside the screen page's range.
const std::vector<std::pair<UINT, UINT>> kOwnedRanges = {{2500, 2506}, {2509, 2652}, {6000, 6127}};
// Listed one by one because 2008 and 2019 to 2021 are left out. Each id here is later required to
// exist; nothing is said about its neighbours, which belong to the screen page.
const UINT kInScreenRange[] = {2007, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2022, 2023};

// Identifiers of this area's strings: those of its own ranges as the
// accepted record (tests/snapshot/catalogue.txt) lists them, and those in
// the screen page's range.
std::set<UINT> SupportStrings()
{
    // The record decides which ids of the owned ranges count, so gaps in those ranges are never
    // loaded as text.
    const std::vector<UINT> owned = qorrcja::RecordStringIds(kOwnedRanges);
    std::set<UINT> ids(owned.begin(), owned.end());
    // These go in without asking the record, so a caller also loads an id here that the library
    // has lost. The set drops duplicates and yields the ids in ascending order.
    ids.insert(std::begin(kInScreenRange), std::end(kInScreenRange));
    return ids;
}

const WORD kDialogs[] = {IDD_SUPINFO_CONTACTS, IDD_SUPINFO_ADVANCED, IDD_SUPINFO_VERSION,
                         IDD_INTEGRITY_SEARCHING, IDD_INTEGRITY_ABOUT, IDD_INTEGRITY_RESULTS};
// The order matters: the sheet test pairs entry i with entry i of its own table of expected
// controls. Reordering one without the other compares a page with the wrong controls.
const WORD kPages[] = {IDD_SUPINFO_VERSION, IDD_SUPINFO_CONTACTS, IDD_SUPINFO_ADVANCED};

// ---------------------------------------------------------------------------
// Raw templates

TEST(SupportTemplates, UnaddressedControlsAreMinusOneAndBitmapsAreOrdinals)
{
    // The counts are exact, so a control that gains or loses an identifier fails the test either
    // way.
    struct Case {
        WORD id;
        size_t minusOnes;
    } cases[] = {{IDD_INTEGRITY_SEARCHING, 1}, {IDD_INTEGRITY_ABOUT, 4}, {IDD_INTEGRITY_RESULTS, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        auto t = qorrcja::LibraryDialog(c.id);
        // Each comparison adds 0 or 1. The value of minus one is asked of the template because
        // plain templates store 16-bit identifiers (0xFFFF) and extended ones 32-bit identifiers
        // (0xFFFFFFFF).
        size_t n = 0;
        for (const auto& control : t.controls)
            n += control.id == qorrcja::MinusOne(t);
        EXPECT_EQ(c.minusOnes, n);
    }
    // The hourglass statics: bitmap 136 by number. Only the search notice's
    // keeps its own size and centres the picture unscaled.
    constexpr DWORD kSizing = SS_CENTERIMAGE | SS_REALSIZEIMAGE | SS_RIGHTJUST | SS_REALSIZECONTROL;
    // The pictures have no identifier of their own, so they are found by position in the template;
    // inserting a control before one shifts its index.
    struct Picture {
        WORD dialog;
        size_t index;
        DWORD sizing;
    } pictures[] = {{IDD_INTEGRITY_SEARCHING, 0, SS_CENTERIMAGE | SS_REALSIZEIMAGE}, {IDD_INTEGRITY_ABOUT, 3, 0}};
    for (const auto& p : pictures) {
        SCOPED_TRACE("dialog " + std::to_string(p.dialog));
        auto t = qorrcja::LibraryDialog(p.dialog);
        // The checked access throws when the template has too few controls, so the test fails
        // instead of reading past the end.
        const auto& control = t.controls.at(p.index);
        EXPECT_EQ(qorrcja::Ordinal(qorrcja::kStatic), control.windowClass);
        EXPECT_EQ(qorrcja::Ordinal(IDB_HOURGLASS), control.text);
        // The low five bits of a static's style hold one type number, not separate flags, so they
        // are masked out and compared whole. SS_ICON (3) and SS_BITMAP (14) share a bit, and a
        // plain bit test would confuse them.
        EXPECT_EQ(static_cast<DWORD>(SS_BITMAP), control.style & SS_TYPEMASK);
        // An expected value of 0 means that none of the four sizing bits may be set; other style
        // bits are ignored here.
        EXPECT_EQ(p.sizing, control.style & kSizing);
        EXPECT_EQ(0xFFFFu, control.id);
    }
}

// The pictures of pages 150 and 151 are left for the Support Centre to set:
// their templates hold an empty text, not a resource number.
TEST(SupportTemplates, RunTimePicturesNameNoResource)
{
    struct Case {
        WORD dialog;
        DWORD type;
    } cases[] = {{IDD_SUPINFO_CONTACTS, SS_BITMAP}, {IDD_SUPINFO_ADVANCED, SS_ICON}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto t = qorrcja::LibraryDialog(c.dialog);
        // The same identifier serves both pages, but the type differs: a bitmap on the contacts
        // page and an icon on the advanced page.
        const auto* picture = t.Control(IDC_CONTACT_PICTURE);  // 1100 on both pages
        ASSERT_NE(nullptr, picture);
        EXPECT_TRUE(picture->text.Empty());
        EXPECT_EQ(c.type, picture->style & SS_TYPEMASK);
    }
}

// A program that reads through the ANSI functions gets a substitute for any character outside its
// code page, so captions, control texts and strings are all held to 932.
TEST(SupportTemplates, AllTextsStayInCodePage932)
{
    for (WORD id : kDialogs) {
        SCOPED_TRACE(id);
        auto t = qorrcja::LibraryDialog(id);
        EXPECT_TRUE(qorrcja::InCodePage932(t.caption));
        // A control's text can be a resource number instead of characters; there is nothing to
        // convert in that case and it is skipped.
        for (const auto& control : t.controls)
            if (!control.text.isOrdinal) {
                EXPECT_TRUE(qorrcja::InCodePage932(control.text.text)) << id << ": " << qorrcja::Utf8(control.text.text);
            }
    }
    for (UINT id : SupportStrings())
        EXPECT_TRUE(qorrcja::InCodePage932(Text(id))) << id << ": " << qorrcja::Utf8(Text(id));
}

// ---------------------------------------------------------------------------
// The support information sheet

struct Expected {
    // Finds the control twice: in the stored template and in the created window.
    int id;
    // The class name is compared with the created window, since the template may store a
    // predefined class only as a number.
    const wchar_t* className;
    DWORD style;  // beyond WS_CHILD | WS_VISIBLE
    // Compared with the template and not with the live window, because Windows may add extended
    // styles of its own during creation.
    DWORD exStyle;
};

// Each control as the template stores it, and of the class it says once
// created; the rest of what Windows creates is compared with the template
// as a whole.
void ExpectControls(HWND dialog, const qorrcja::DialogTemplate& t, const std::vector<Expected>& expected)
{
    for (const auto& e : expected) {
        SCOPED_TRACE("control " + std::to_string(e.id));
        const auto* stored = t.Control(static_cast<DWORD>(e.id));
        // A fatal assertion in this helper ends only the helper. The calling test carries on with
        // its next check, and the remaining entries of this list go unchecked.
        ASSERT_NE(nullptr, stored);
        // The whole style word must match, so an extra bit fails just as a missing one does. The
        // two common bits are added here to keep the tables short.
        EXPECT_EQ(WS_CHILD | WS_VISIBLE | e.style, stored->style) << std::hex << stored->style;
        EXPECT_EQ(e.exStyle, stored->exStyle) << std::hex << stored->exStyle;
        auto c = qorrcja::Control(dialog, e.id);
        ASSERT_TRUE(c.exists);
        EXPECT_EQ(c.className, e.className);
    }
}

// Shared by the lists on the contacts and advanced pages. The lists of the results window allow
// multiple selection and have their own constant.
constexpr DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;

// Opens each page in a property sheet of its own and checks it in three ways: the tab label
// against the caption, the listed controls by value, and then the whole window against its
// template.
TEST(SupportSheet, PagesOpenInAPropertySheetUnderTheirCaptions)
{
    // One set per page, in the order of kPages. The footer is missing here because it is the same
    // on every page and is checked separately in the loop.
    const std::vector<Expected> controls[] = {
        // Version
        {{IDC_VERSION_FRAME, L"Static", SS_BLACKFRAME | SS_NOTIFY, WS_EX_TRANSPARENT},
         {IDC_VERSION_LINE1, L"Static", SS_CENTER | SS_SUNKEN | WS_GROUP, WS_EX_TRANSPARENT},
         {IDC_VERSION_LINE2, L"Static", SS_CENTER | WS_GROUP, WS_EX_TRANSPARENT},
         {IDC_LOGO_AT_STARTUP, L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 0},
         {IDC_LOGO_IN_GAMES, L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 0},
         {IDC_OPEN_SUPPORT_CENTRE, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0}},
        // Contacts
        {{IDC_CONTACT_GROUP, L"Button", BS_GROUPBOX, 0},
         {IDC_REGION_LABEL, L"Static", SS_LEFT | WS_GROUP, 0},
         {IDC_REGION_LIST, L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
         {IDC_CONTACT_LIST, L"SysListView32", kList, 0},
         {IDC_CONTACT_PICTURE, L"Static", SS_BITMAP | SS_NOTIFY, 0}},
        // Advanced settings
        {{IDC_PRODUCT_GROUP, L"Button", BS_GROUPBOX, 0},
         {IDC_PRODUCT_LINE, L"Static", SS_LEFTNOWORDWRAP | WS_GROUP, 0},
         {IDC_PRODUCT_ICON, L"Static", SS_ICON | SS_NOTIFY, WS_EX_TRANSPARENT},
         {IDC_FILE_VERSION_GROUP, L"Button", BS_GROUPBOX, 0},
         {IDC_FILE_VERSION_LIST, L"SysListView32", kList, 0}},
    };
    // Only the rectangles outlive a pass of the loop, as each sheet object is local to it; they
    // are compared once all three pages have been opened.
    RECT footer[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        WORD id = kPages[i];
        SCOPED_TRACE("page " + std::to_string(id));
        auto t = qorrcja::LibraryDialog(id);
        qorrcja::PropertySheetPage sheet(qorrcja::Library(), id);
        ASSERT_NE(nullptr, sheet.Page());
        EXPECT_EQ(t.caption, sheet.TabLabel());
        ExpectControls(sheet.Page(), t, controls[i]);
        ExpectControls(sheet.Page(), t, {{IDC_SUPINFO_FOOTER, L"Static", SS_CENTER | WS_GROUP, 0}});
        // Comparing with an empty list, instead of asking whether the result is empty, makes a
        // failure print the differences themselves.
        EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(sheet.Page(), t));
        auto f = qorrcja::Control(sheet.Page(), IDC_SUPINFO_FOOTER);
        EXPECT_TRUE(f.text.empty());
        footer[i] = f.rect;
        // Left, top, width and height in dialog units. They are converted through the page itself
        // because the pixel size of a unit depends on the dialog's font.
        RECT expected = qorrcja::DialogUnitsToPixels(sheet.Page(), 13, 206, 234, 8);
        EXPECT_EQ(expected, f.rect);
    }
    // One footer, in one place, on all three pages.
    EXPECT_EQ(footer[0], footer[1]);
    EXPECT_EQ(footer[0], footer[2]);
}

// ---------------------------------------------------------------------------
// The integrity check's windows

TEST(IntegrityWindows, SearchNoticeHasNoCaptionOrSystemMenuAndIsVisible)
{
    qorrcja::CreatedDialog notice(qorrcja::Library(), IDD_INTEGRITY_SEARCHING);
    ASSERT_NE(nullptr, notice.Window()) << notice.Error();
    DWORD style = static_cast<DWORD>(GetWindowLongW(notice.Window(), GWL_STYLE));
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Zero therefore means that neither
    // is set, which is stricter than having no title bar.
    EXPECT_EQ(0u, style & WS_CAPTION) << std::hex << style;
    EXPECT_EQ(0u, style & WS_SYSMENU);
    EXPECT_TRUE(IsWindowVisible(notice.Window()));
    EXPECT_EQ(0, GetWindowTextLengthW(notice.Window()));
    auto t = qorrcja::LibraryDialog(IDD_INTEGRITY_SEARCHING);
    ExpectControls(notice.Window(), t, {{IDC_SEARCHING_TEXT, L"Static", SS_CENTER | SS_CENTERIMAGE | WS_GROUP, 0}});
    EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(notice.Window(), t));
}

TEST(IntegrityWindows, AboutBoxIsAModalDialogWithOkAsDefault)
{
    qorrcja::CreatedDialog about(qorrcja::Library(), IDD_INTEGRITY_ABOUT);
    ASSERT_NE(nullptr, about.Window()) << about.Error();
    auto t = qorrcja::LibraryDialog(IDD_INTEGRITY_ABOUT);
    ExpectControls(about.Window(), t, {{IDOK, L"Button", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 0}});
    EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(about.Window(), t));
    // The reply packs the default identifier in the low word and DC_HASDEFID in the high word, so
    // one comparison proves both that a default button exists and that it is OK.
    EXPECT_EQ(MAKELRESULT(IDOK, DC_HASDEFID), SendMessageW(about.Window(), DM_GETDEFID, 0, 0));
    // Title shown as written (no mnemonic processing), two lines each.
    EXPECT_EQ(static_cast<DWORD>(SS_NOPREFIX), t.controls.at(1).style & SS_NOPREFIX);
    // One line feed makes two lines. The title and the text below it have no identifiers, hence
    // the access by position.
    EXPECT_EQ(1u, Count(t.controls.at(1).text.text, L"\n"));
    EXPECT_EQ(1u, Count(t.controls.at(2).text.text, L"\n"));
    EXPECT_EQ(std::wstring::npos, t.controls.at(2).text.text.find(L'\r'));
}

TEST(IntegrityWindows, ResultsWindowIsATopLevelWindowWithoutDefaultButton)
{
    qorrcja::CreatedDialog results(qorrcja::Library(), IDD_INTEGRITY_RESULTS);
    ASSERT_NE(nullptr, results.Window()) << results.Error();
    HWND w = results.Window();
    EXPECT_TRUE(IsWindowVisible(w));
    // This style gives a visible top-level window its own taskbar button.
    EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(Text(IDS_INTEGRITY_TITLE), qorrcja::TextOf(w));  // one text, two places

    // The same as kList but for LVS_SINGLESEL, whose absence lets the user select several rows.
    constexpr DWORD kResultList = LVS_REPORT | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;  // multiple selection
    constexpr DWORD kCounter = SS_LEFT | SS_CENTERIMAGE | WS_GROUP;
    auto t = qorrcja::LibraryDialog(IDD_INTEGRITY_RESULTS);
    ExpectControls(w, t, {
        {IDC_DRIVER_FILE_LIST, L"SysListView32", kResultList | LVS_ALIGNLEFT, WS_EX_CLIENTEDGE},
        {IDC_ELSEWHERE_LIST, L"SysListView32", kResultList | LVS_ALIGNLEFT, WS_EX_CLIENTEDGE},
        {IDC_RESULT_INFO_LIST, L"SysListView32", kResultList, WS_EX_CLIENTEDGE},
        {IDC_COUNT_TOTAL, L"Static", kCounter, 0},
        {IDC_COUNT_CORRECT, L"Static", kCounter, 0},
        {IDC_COUNT_ELSEWHERE, L"Static", kCounter, 0},
        {IDC_COUNT_MISSING, L"Static", kCounter, 0},
        {IDC_RESULTS_SAVE, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0},
        {IDC_RESULTS_EXIT, L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0},
    });
    EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(w, t));
    for (HWND child : qorrcja::Children(w)) {
        // Group boxes are of class Button too. Their type, BS_GROUPBOX, is 7 and contains the bit
        // of BS_DEFPUSHBUTTON, which is 1, so the masked type is compared whole and not tested as
        // a flag.
        if (qorrcja::ClassOf(child) == L"Button") {
            EXPECT_NE(BS_DEFPUSHBUTTON, GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) << GetDlgCtrlID(child);
        }
    }
    // Unaddressed texts whose keywords could drop a style or a trailing blank.
    struct Raw {
        // Position in the template, the only handle on controls that all carry the identifier
        // minus one.
        size_t index;
        DWORD style;  // beyond WS_CHILD | WS_VISIBLE
        const wchar_t* tail;
    } raws[] = {
        {0, BS_GROUPBOX | BS_LEFT, L"ﾌｧｲﾙ "},
        {2, BS_GROUPBOX, L"あります"},
        {6, BS_GROUPBOX | BS_LEFT, L"概要"},
        {13, SS_LEFT | SS_CENTERIMAGE | WS_GROUP, L"ﾌｧｲﾙ:"},
    };
    for (const auto& r : raws) {
        SCOPED_TRACE(r.index);
        const auto& control = t.controls.at(r.index);
        EXPECT_EQ(qorrcja::MinusOne(t), control.id);
        // Equality of the full word is what exposes a lost BS_LEFT or SS_CENTERIMAGE. SS_LEFT is
        // zero and stands in the table only for the reader.
        EXPECT_EQ(WS_CHILD | WS_VISIBLE | r.style, control.style) << r.index << std::hex << " " << control.style;
        EXPECT_TRUE(EndsWith(control.text.text, r.tail)) << r.index << ": " << qorrcja::Utf8(control.text.text);
    }
}

// The counters 6021 and 6022 are controls; strings 6021 and 6022 are remarks
// on single files. Neither stands in for the other.
TEST(IntegrityWindows, CounterControlsAndStringsOfTheSameNumberAreApart)
{
    qorrcja::CreatedDialog results(qorrcja::Library(), IDD_INTEGRITY_RESULTS);
    ASSERT_NE(nullptr, results.Window());
    // The total is stored without the trailing blank that the other three counters have.
    EXPECT_EQ(L"0", qorrcja::Control(results.Window(), IDC_COUNT_TOTAL).text);
    for (int id : {IDC_COUNT_CORRECT, IDC_COUNT_ELSEWHERE, IDC_COUNT_MISSING}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(L"0 ", qorrcja::Control(results.Window(), id).text) << id;  // trailing blank kept
    }
    for (UINT id : {IDS_INTEGRITY_NO_FILE, IDS_INTEGRITY_INVALID_FILE}) {
        SCOPED_TRACE(id);
        std::wstring s = Text(id);
        // Longer than the two characters of "0 ", so a counter's text could not pass for one of
        // these remarks.
        EXPECT_GT(s.size(), 2u);
        EXPECT_EQ(s, qorrcja::LoadText(qorrcja::Library(), id));
    }
    EXPECT_NE(Text(IDS_INTEGRITY_NO_FILE), Text(IDS_INTEGRITY_INVALID_FILE));
}

// Bitmap 136 is 66 x 88 pixels: the search notice centres it in a control of
// fixed size, the about box's control grows to it.
TEST(IntegrityWindows, HourglassCentredInTheNoticeAndAtItsOwnSizeInTheAboutBox)
{
    // Checked first, so that a missing bitmap is reported as such and not as a picture control
    // without an image.
    ASSERT_TRUE(qorrcja::FindView(qorrcja::Library(), RT_BITMAP, IDB_HOURGLASS));
    // Position and size are in dialog units, as the template gives them. With keepsSize false the
    // stored size is not what the window ends up with.
    struct Case {
        WORD dialog;
        bool keepsSize;
        int x, y, cx, cy;
    } cases[] = {{IDD_INTEGRITY_SEARCHING, true, 6, 7, 44, 55}, {IDD_INTEGRITY_ABOUT, false, 15, 15, 44, 54}};
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog));
        qorrcja::CreatedDialog dialog(qorrcja::Library(), c.dialog);
        ASSERT_NE(nullptr, dialog.Window());
        HWND picture = nullptr;
        for (HWND child : qorrcja::Children(dialog.Window()))
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
                picture = child;
        ASSERT_NE(nullptr, picture);
        // The static control loaded this bitmap from its template and still uses it, so the handle
        // is only read here and not deleted.
        auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(nullptr, bitmap);
        BITMAP bm{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof bm, &bm));
        EXPECT_EQ(66, bm.bmWidth);
        EXPECT_EQ(88, bm.bmHeight);
        RECT r = qorrcja::RectIn(dialog.Window(), picture);
        // Position and size are mapped separately, as the dialog manager does.
        RECT at = qorrcja::DialogUnitsToPixels(dialog.Window(), c.x, c.y, 0, 0);
        // Mapping one rectangle from edge to edge could round differently. With a vertical base
        // unit of 13, top 7 gives 11 and height 55 gives 89, but bottom 62 gives 101, and 101 - 11
        // is 90.
        RECT size = qorrcja::DialogUnitsToPixels(dialog.Window(), 0, 0, c.cx, c.cy);
        EXPECT_EQ(r.left, at.left);
        EXPECT_EQ(r.top, at.top);
        if (c.keepsSize) {
            EXPECT_EQ(r.right - r.left, size.right);
            EXPECT_EQ(r.bottom - r.top, size.bottom);
        } else {
            // Without SS_CENTERIMAGE or SS_REALSIZECONTROL a bitmap static takes the size of its
            // picture, so the width and height in the template have no effect.
            EXPECT_EQ(r.right - r.left, bm.bmWidth);
            EXPECT_EQ(r.bottom - r.top, bm.bmHeight);
        }
    }
}

// ---------------------------------------------------------------------------
// Strings

TEST(SupportStrings, PresentExactlyWhereTheSupportCentreLooks)
{
    qorrcja::ExpectStringsWhereTheRecordSays(kOwnedRanges);
    // Only presence is required of these ids, because the range around them belongs to another
    // area.
    for (UINT id : kInScreenRange) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(qorrcja::StoredString(qorrcja::Library(), id).has_value());
    }
}

// For each of three regions, turns a label and the region number into a string identifier and
// checks the text found there: web, mail, phone and fax must exist in a fixed form, while the BBS
// entries must be absent.
TEST(SupportStrings, ContactValuesFollowTheRegionRule)
{
    const std::wstring home = Text(IDS_SUPINFO_WEB_ADDRESS);
    // The regional addresses are this text plus a slash, so a slash stored here would be doubled
    // in the comparison below.
    EXPECT_FALSE(EndsWith(home, L"/"));
    // With a start position of 0 the backward search can match only at the very beginning, which
    // makes it a prefix test.
    EXPECT_EQ(0u, home.rfind(L"http://", 0)) << qorrcja::Utf8(home);
    // A plus sign, a country code without a leading zero, "(0)" and at least two groups of digits.
    // "+12 (0)34 56" matches; "+12 (0)34" does not, because the second group is missing.
    const std::wregex phone(LR"(\+[1-9][0-9]* \(0\)[0-9]+ [0-9]+( [0-9]+)*)");
    std::set<std::wstring> mailboxes;
    for (UINT r = 0; r < 3; ++r) {
        SCOPED_TRACE("region " + std::to_string(r));
        auto value = [r](UINT label) { return Text(qorrcja::ContactValue(label, r)); };
        EXPECT_EQ(home + L"/", value(IDS_CONTACT_LABEL_WEB));
        std::wstring mail = value(IDS_CONTACT_LABEL_MAIL);
        EXPECT_EQ(1u, Count(mail, L"@")) << qorrcja::Utf8(mail);
        // Collected over all regions; a mailbox used twice would leave fewer than three entries in
        // the set.
        mailboxes.insert(mail);
        // The mail link of a region is its e-mail identifier + 5.
        EXPECT_EQ(L"mailto:" + mail + L"?Subject=Kestrix Support Request",
                  Text(qorrcja::ContactValue(IDS_CONTACT_LABEL_MAIL, r) + 5));
        for (UINT label : {IDS_CONTACT_LABEL_PHONE, IDS_CONTACT_LABEL_FAX}) {
            std::wstring number = value(label);
            EXPECT_TRUE(std::regex_match(number, phone)) << label << ": " << qorrcja::Utf8(number);
        }
        // The number between the web and mail labels has no label.
        for (UINT label : {IDS_CONTACT_LABEL_WEB + 1, IDS_CONTACT_LABEL_BBS, IDS_CONTACT_LABEL_BBS_ISDN})
            EXPECT_FALSE(qorrcja::StoredString(qorrcja::Library(), qorrcja::ContactValue(label, r))) << label;
    }
    EXPECT_EQ(3u, mailboxes.size());  // one mailbox per region
    // Regions 0 and 1 share a fax number, so a change to one string has to be made to the other as
    // well.
    EXPECT_EQ(Text(IDS_CONTACT_FAX_0), Text(IDS_CONTACT_FAX_1));
    EXPECT_FALSE(Text(IDS_SUPINFO_COPYRIGHT).empty());
    EXPECT_EQ(std::wstring::npos, Text(IDS_SUPINFO_COPYRIGHT).find(L'\n'));  // one line
}

TEST(SupportStrings, TextsThatConversionCanDamage)
{
    // Each row pins a spot where blanks, line feeds, backslashes or the width of a character are
    // easily altered. The half-width katakana are deliberate: their full-width forms are different
    // characters and fail the comparison. An identifier may have several rows.
    struct Case {
        UINT id;
        const wchar_t* part;
        size_t times;  // occurrences of part
        const wchar_t* tail;
    } cases[] = {
        {IDS_SUPINFO_VERSION_LINE, L"} {", 1, L"_NUMBER}"},
        {IDS_SUPINFO_RELEASE_DATE, L":  {", 1, L"{RELEASE_DATE}"},
        {IDS_CONTACT_LABEL_MAIL, L" (", 1, L")"},
        {IDS_CONTACT_LABEL_BBS_ISDN, L"/ISDN", 1, L"ISDN"},
        {IDS_INTEGRITY_NO_FILE, L"(", 1, L")"},
        {IDS_INTEGRITY_ABOUT_COMMAND, L"(&A): ", 1, L"ｯｸ"},
        {IDS_INTEGRITY_MISSING_SYSTEM, L" : ", 1, L"ﾙ : "},
        {IDS_INTEGRITY_MISSING_WINDOWS, L" : ", 1, L"ﾙ : "},
        {IDS_INTEGRITY_LATEST_BUILD, L": ", 1, L"号: "},
        {IDS_INTEGRITY_REINSTALL, L" > ", 1, L"ます"},
        {IDS_INTEGRITY_ESSENTIAL_MISSING, L" - ", 1, L"ます"},
        {IDS_INTEGRITY_CONFIRM_QUIT, L"？", 1, L"？"},  // full-width question mark
        {IDS_INTEGRITY_ASK_SAVE_LOG, L"?", 1, L"か?"},  // ASCII question mark
        {IDS_INTEGRITY_LOG_SAVED, L"'", 1, L"た'"},
        {IDS_INTEGRITY_START_NOTICE, L"\n", 1, L"す...  "},
        {IDS_INTEGRITY_NO_INF, L"\n\n", 1, L"!"},
        {IDS_INTEGRITY_NO_INF, L"ｲﾝｽﾄｰﾙ\\再ｲﾝｽﾄｰﾙ", 1, L"!"},
        {IDS_INTEGRITY_FATAL_NO_INF, L"\n", 2, L"!"},
        {IDS_INTEGRITY_FATAL_NO_INF, L"ｲﾝｽﾄｰﾙ\\再ｲﾝｽﾄｰﾙ", 1, L"!"},
        {IDS_INTEGRITY_MISSING_DRIVER, L": ", 1, L"ﾙ: "},
        {IDS_INTEGRITY_MISSING_INF, L": ", 1, L"ﾙ: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::wstring s = Text(c.id);
        EXPECT_EQ(c.times, Count(s, c.part)) << c.id << ": " << qorrcja::Utf8(s);
        EXPECT_TRUE(EndsWith(s, c.tail)) << c.id << ": " << qorrcja::Utf8(s);
    }
    // One backslash each, never a doubled one; no carriage returns anywhere.
    for (UINT id : {IDS_INTEGRITY_NO_INF, IDS_INTEGRITY_FATAL_NO_INF}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(1u, Count(Text(id), L"\\"));
    }
    // This text has two line feeds by the table above, and here they may not be adjacent; the
    // other message without an INF has them as a pair.
    EXPECT_EQ(0u, Count(Text(IDS_INTEGRITY_FATAL_NO_INF), L"\n\n"));
    for (UINT id : SupportStrings())
        EXPECT_EQ(std::wstring::npos, Text(id).find(L'\r')) << id;
}

// The Support Centre replaces tokens and formats nothing: no printf argument
// occurs, and every token is one of the names the library stores.
TEST(SupportStrings, TokensAreStoredNamesAndNoStringFormats)
{
    // The names are read from the library, so renaming a token there without changing the texts
    // that use it fails here.
    std::set<std::wstring> names;
    for (UINT id = 30001; id <= 30010; ++id)
        names.insert(Text(id));
    const std::wregex token(LR"(\{([^{}]*)\})");
    for (UINT id : SupportStrings()) {
        std::wstring s = Text(id);
        EXPECT_EQ(std::wstring::npos, s.find(L'%')) << id;
        // A working copy is cut down after each match: "{A} {B}" gives A, then " {B}" gives B,
        // then nothing is left. The match points into this copy, so it has to be used before the
        // loop step replaces the text. The original stays whole for the brace check below.
        std::wstring rest = s;
        for (std::wsmatch m; std::regex_search(rest, m, token); rest = m.suffix())
            EXPECT_TRUE(names.count(m[1].str())) << id << ": " << qorrcja::Utf8(m[1].str());
        // Only these two texts may hold braces. For the rest, this also catches a single unpaired
        // brace, which the token pattern would pass over.
        if (id != IDS_SUPINFO_VERSION_LINE && id != IDS_SUPINFO_RELEASE_DATE) {
            EXPECT_EQ(std::wstring::npos, s.find_first_of(L"{}")) << id;
        }
    }
    // "VERSION" is a prefix of "VERSION_NUMBER": only the closing brace tells
    // them apart when the Support Centre replaces them one after the other.
    std::wstring line = Text(IDS_SUPINFO_VERSION_LINE);
    // The shorter name is replaced first, the order in which a search without the closing brace
    // would hit the wrong token.
    for (auto [name, value] : {std::pair<UINT, std::wstring>{30009, L"ﾊﾞｰｼﾞｮﾝ"}, {30008, L"4.12"}}) {
        SCOPED_TRACE(name);
        std::wstring t = L"{" + Text(name) + L"}";
        size_t at = line.find(t);
        // Replacing at a position that was not found would throw, so the test stops here if the
        // token is missing.
        ASSERT_NE(std::wstring::npos, at);
        line.replace(at, t.size(), value);
    }
    // Comparing the complete line shows that it holds nothing but the two tokens and one blank
    // between them.
    EXPECT_EQ(L"ﾊﾞｰｼﾞｮﾝ 4.12", line);
    std::wstring date = Text(IDS_SUPINFO_RELEASE_DATE);
    EXPECT_TRUE(EndsWith(date, L"{" + Text(IDS_TOKEN_RELEASE_DATE) + L"}"));
}

}  // namespace
