// The screen page and its dialogs (refresh-rate and reset confirmations,
// advanced colour controls, clock-speed and AGP dialogs) and their strings,
// read as stored and created the way the display component creates them.
#include "zetdisplaycomres.h"
#include "text/code_page.h"
#include "components/compare_dialog.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/library.h"
#include "support/record.h"
#include "support/printers.h"
#include "components/hosting.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Four tests walk this array: the identifier, tab-stop, creation and code-page checks. A dialog
// added to the area gets those checks by being listed here, while the other tests name their
// dialogs in tables of their own and need separate rows.
const WORD kDialogs[] = {IDD_CLOCK_WARNING, IDD_CLOCK_APPLY, IDD_CLOCK_SAVE, IDD_SCREEN_PAGE,
                         IDD_REFRESH_SAVE, IDD_RESET_SCOPE, IDD_RESET_SCOPE_AGAIN, IDD_RESET_ITEMS,
                         IDD_TINTWISE_REMOVED, IDD_COLOUR_CONTROLS, IDD_AGP};

// The Latin letters of this face name are full-width characters. FontsAndTheDialogUnitsTheyGive
// compares the name exactly, so retyping it with ordinary ASCII letters would make the comparison
// fail.
const std::wstring kGothic = L"ＭＳ Ｐゴシック";
const std::wstring kUiGothic = L"MS UI Gothic";

// Both bits are needed together, so tests compare the masked style with kShown itself; a plain
// non-zero test would accept a child control that lacks WS_VISIBLE.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// Button types are numbers in the low bits, not flags, so the type is masked out and compared
// whole. BS_AUTOCHECKBOX is 3 and BS_GROUPBOX is 7: testing bits would take a group box for a
// check box, and BS_PUSHBUTTON, being 0, could not be tested that way at all.
bool IsButtonType(const qorrcja::ControlTemplate& c, DWORD type)
{
    return c.windowClass.IsOrdinal(qorrcja::kButton) && (c.style & BS_TYPEMASK) == type;
}

// The same masking as for buttons is needed here, since SS_LEFT is 0 and SS_ICON (3) contains the
// bit of SS_CENTER (1). Flags outside the mask, such as WS_GROUP, do not disturb the result.
bool IsStaticType(const qorrcja::ControlTemplate& c, DWORD type)
{
    return c.windowClass.IsOrdinal(qorrcja::kStatic) && (c.style & SS_TYPEMASK) == type;
}

// --- Templates as stored ------------------------------------------------

TEST(DisplayTemplates, IdentifiersAreUniqueAndMinusOneMarksUnaddressedStatics)
{
    // Number of controls with identifier -1 in each dialog; none elsewhere.
    const std::map<WORD, int> minusOnes{{IDD_REFRESH_SAVE, 1}, {IDD_RESET_SCOPE, 1}, {IDD_RESET_SCOPE_AGAIN, 1},
                                        {IDD_COLOUR_CONTROLS, 6}, {IDD_AGP, 1}};
    for (WORD id : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        auto t = qorrcja::LibraryDialog(id);
        // The set starts empty for each dialog because identifiers need to differ only within one
        // dialog; IDOK and IDCANCEL recur from one dialog to the next.
        std::set<DWORD> seen;
        int unaddressed = 0;
        for (const auto& c : t.controls) {
            EXPECT_EQ(0u, c.helpId);
            EXPECT_EQ(0, c.extraBytes);
            // -1 is 0xFFFF in standard records and 0xFFFFFFFF in extended ones;
            // the other width would be a real identifier.
            EXPECT_NE(c.id, t.extended ? 0xFFFFu : 0xFFFFFFFFu);
            if (c.id == qorrcja::MinusOne(t)) {
                ++unaddressed;
                // Controls that share -1 cannot be told apart by identifier, so -1 is accepted
                // only on texts and group boxes. A button or slider with -1 fails here.
                EXPECT_TRUE(IsButtonType(c, BS_GROUPBOX) || IsStaticType(c, SS_LEFT) || IsStaticType(c, SS_CENTER))
                    << "control " << unaddressed << " with -1 is neither a text nor a group box";
            } else {
                // insert reports false in its second member when the identifier is already in the
                // set, which is how a duplicate shows itself. Controls with -1 took the other
                // branch, so their repetition does not count.
                EXPECT_TRUE(seen.insert(c.id).second) << "identifier " << c.id << " twice";
            }
        }
        // A dialog without an entry in the map is expected to hold no -1 at all: the AGP dialog
        // must give 1, and the clock-save dialog, which is not listed, must give 0.
        auto expected = minusOnes.find(id);
        EXPECT_EQ(expected == minusOnes.end() ? 0 : expected->second, unaddressed);
    }
    // Dialog 159 answers only with the stock Yes and No identifiers.
    auto t = qorrcja::LibraryDialog(IDD_REFRESH_SAVE);
    EXPECT_NE(nullptr, t.Control(IDYES));
    EXPECT_NE(nullptr, t.Control(IDNO));
    // The missing button 2 matters to AnswersOfEscapeEnterAndTheCloseBox: Escape and the close box
    // still answer IDCANCEL there although no control carries that number.
    EXPECT_EQ(nullptr, t.Control(IDOK));
    EXPECT_EQ(nullptr, t.Control(IDCANCEL));
}

// Style words that the resource statements' defaults can spoil, one control
// of each statement as this area writes it.
TEST(DisplayTemplates, StyleWordsOfEachKindOfControl)
{
    struct Case {
        WORD dialog;
        DWORD id;
        WORD classOrdinal;  // 0 for the trackbar class by name
        // This is the complete style word, compared for equality, so an extra bit fails just as a
        // missing one does. WS_CHILD and WS_VISIBLE have to be included, which kShown does.
        DWORD style;
    };
    // Some rows hold because a default was taken away: EDITTEXT brings WS_TABSTOP with it, yet the
    // value boxes are listed without it. The row with 0xFFFF looks up the control with identifier
    // -1, so it depends on that dialog having a standard rather than an extended template and just
    // one such control.
    const Case cases[] = {
        {IDD_SCREEN_PAGE, IDC_SCREEN_GROUP, qorrcja::kButton, kShown | BS_GROUPBOX},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, qorrcja::kStatic, kShown | SS_BITMAP},
        {IDD_SCREEN_PAGE, IDC_SCREEN_RESOLUTION, qorrcja::kStatic, kShown | SS_LEFT | WS_GROUP},
        {IDD_SCREEN_PAGE, IDC_POSITION_UP, qorrcja::kButton, kShown | BS_OWNERDRAW | WS_TABSTOP},
        {IDD_SCREEN_PAGE, IDC_QUICK_ADJUST, qorrcja::kButton, kShown | BS_AUTOCHECKBOX | WS_TABSTOP},
        {IDD_SCREEN_PAGE, IDC_GAMMA_VALUE, qorrcja::kEdit, kShown | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
        {IDD_SCREEN_PAGE, IDC_SCREEN_OVERCLOCK_VALUE, qorrcja::kEdit, kShown | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER},
        {IDD_SCREEN_PAGE, IDC_PAGE_SLIDER, 0, kShown | TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP},
        {IDD_SCREEN_PAGE, IDC_RESET, qorrcja::kButton, kShown | BS_PUSHBUTTON | WS_TABSTOP},
        {IDD_REFRESH_SAVE, 0xFFFF, qorrcja::kStatic, kShown | SS_CENTER | WS_GROUP},
        {IDD_CLOCK_APPLY, IDC_CLOCK_APPLY_ICON, qorrcja::kStatic, kShown | SS_ICON},
        {IDD_CLOCK_SAVE, IDOK, qorrcja::kButton, kShown | BS_PUSHBUTTON | WS_TABSTOP},
        {IDD_CLOCK_SAVE, IDCANCEL, qorrcja::kButton, kShown | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_FRAME, qorrcja::kStatic, kShown | SS_ETCHEDFRAME},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RED_MARK, qorrcja::kStatic, kShown | SS_BITMAP},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_ADVANCED, qorrcja::kButton, kShown | BS_AUTOCHECKBOX | WS_TABSTOP},
        {IDD_AGP, IDC_AGP_SLIDER, 0, kShown | TBS_AUTOTICKS | WS_DISABLED | WS_TABSTOP},
        {IDD_AGP, IDC_AGP_4X_MODE1, qorrcja::kStatic, kShown | SS_LEFT | WS_DISABLED | WS_GROUP},
        {IDD_AGP, IDC_AGP_PCI, qorrcja::kStatic, kShown | SS_CENTER | WS_DISABLED | WS_GROUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", control " + std::to_string(c.id));
        auto t = qorrcja::LibraryDialog(c.dialog);
        const auto* control = t.Control(c.id);
        ASSERT_NE(nullptr, control);
        // Buttons, edits and statics are stored with a predefined class number, but the trackbar
        // comes from the common controls and has no such number, so its class is compared by name.
        if (c.classOrdinal != 0)
            EXPECT_EQ(qorrcja::Ordinal(c.classOrdinal), control->windowClass);
        else
            EXPECT_EQ(qorrcja::Named(L"msctls_trackbar32"), control->windowClass);
        // The exclusive or leaves just the bits on which the two words disagree. If WS_TABSTOP
        // alone were lost, the message would read "differs by 10000", which can be looked up
        // directly among the style constants.
        EXPECT_EQ(c.style, control->style) << std::hex << "differs by " << (control->style ^ c.style);
        EXPECT_EQ(0u, control->exStyle);
    }
}

// Across every control of the area: tab stops on what the user operates and
// nowhere else, nothing hidden, and only the AGP slider and its labels
// disabled.
TEST(DisplayTemplates, TabStopsVisibilityAndDisabledControls)
{
    // These identifiers count only together with IDD_AGP in the check below, because the same
    // number may stand for another control in a different dialog.
    const std::set<DWORD> agpDisabled{IDC_AGP_SLIDER, IDC_AGP_4X_MODE1, IDC_AGP_4X_MODE2, IDC_AGP_2X, IDC_AGP_1X, IDC_AGP_PCI};
    for (WORD id : kDialogs) {
        auto t = qorrcja::LibraryDialog(id);
        for (const auto& c : t.controls) {
            SCOPED_TRACE("dialog " + std::to_string(id) + ", control " + std::to_string(c.id));
            EXPECT_EQ(kShown, c.style & kShown);
            // Comparing two truth values checks both directions at once: a disabled control
            // outside the set fails, and so does a member of the set that has become enabled.
            EXPECT_EQ((c.style & WS_DISABLED) != 0, id == IDD_AGP && agpDisabled.count(c.id) > 0);
            // The read-only value boxes are edits and match none of these kinds, so they are
            // required to have no tab stop. A new kind of control that the user operates has to be
            // added to this condition, or its tab stop will be reported as wrong.
            bool operated = IsButtonType(c, BS_PUSHBUTTON) || IsButtonType(c, BS_DEFPUSHBUTTON) ||
                            IsButtonType(c, BS_AUTOCHECKBOX) || IsButtonType(c, BS_OWNERDRAW) ||
                            c.windowClass == std::wstring(L"msctls_trackbar32");
            EXPECT_EQ((c.style & WS_TABSTOP) != 0, operated);
            // Texts start groups; group boxes, frames and pictures do not.
            bool text = IsStaticType(c, SS_LEFT) || IsStaticType(c, SS_CENTER);
            // This too holds both ways. A left-aligned or centred text without WS_GROUP fails, as
            // does a button, slider or edit that has it.
            EXPECT_EQ((c.style & WS_GROUP) != 0, text);
        }
    }
}

// A static control that shows an image keeps the image's resource number in the place where other
// controls keep their text. Comparing that field with an ordinal therefore settles which image the
// template asks for, without creating a window.
TEST(DisplayTemplates, IconsAndBitmapsAreNamedByNumber)
{
    struct Case {
        WORD dialog;
        DWORD control;
        WORD image;
    };
    const Case cases[] = {
        {IDD_CLOCK_APPLY, IDC_CLOCK_APPLY_ICON, 202},
        {IDD_CLOCK_SAVE, IDC_CLOCK_SAVE_ICON, 32514},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RED_MARK, IDB_COLOUR_MARK_RED},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_GREEN_MARK, IDB_COLOUR_MARK_GREEN},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_BLUE_MARK, IDB_COLOUR_MARK_BLUE},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_CONTRAST_MARK, IDB_COLOUR_MARK_CONTRAST},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_BRIGHTNESS_MARK, IDB_COLOUR_MARK_BRIGHTNESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", control " + std::to_string(c.control));
        const auto* control = qorrcja::LibraryDialog(c.dialog).Control(c.control);
        ASSERT_NE(nullptr, control);
        // If the template named its image by a string instead of a number, the comparison would
        // fail and the message would show that string.
        EXPECT_EQ(qorrcja::Ordinal(c.image), control->text) << qorrcja::Utf8(control->text.text);
    }
    // The page's picture names no image: the component assigns one.
    const auto* picture = qorrcja::LibraryDialog(IDD_SCREEN_PAGE).Control(IDC_PAGE_PICTURE);
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(picture->text.Empty());
}

// The comparison covers the raw resource, so a change to one template, even to its font or a
// single coordinate, has to be made in the other as well.
TEST(DisplayTemplates, BothResetScopeTemplatesAreTheSameBytes)
{
    auto first = qorrcja::RawResource(qorrcja::Library(), RT_DIALOG, IDD_RESET_SCOPE, qorrcja::kJapanese);
    auto second = qorrcja::RawResource(qorrcja::Library(), RT_DIALOG, IDD_RESET_SCOPE_AGAIN, qorrcja::kJapanese);
    // Both lookups must have found something before they are dereferenced below.
    ASSERT_TRUE(first && second);
    // Two empty resources would compare equal, so emptiness is ruled out before the bytes are
    // compared.
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(*first, *second);
}

// --- Dialogs as Windows creates them --------------------------------------

// Each control is created in template order with its identifier, class,
// styles and text, at the place its dialog units give in the dialog's own
// font.
TEST(DisplayDialogs, EveryControlIsCreatedAsItsTemplateSays)
{
    for (WORD id : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        auto t = qorrcja::LibraryDialog(id);
        // This creates real windows from the template, so what Windows makes of it is tested, not
        // just the stored data. The windows belong to this object, and the handles taken from it
        // below are used within its lifetime.
        qorrcja::HostedDialog created(qorrcja::Library(), id);
        HWND dialog = created.Window();
        ASSERT_NE(nullptr, dialog);
        // The differences come back as a list of descriptions. Comparing the list with an empty
        // one, rather than asking whether it is empty, makes a failure print what differs.
        EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(dialog, t));
        // Only the colour controls show themselves and have a taskbar button.
        HWND top = created.Top();
        // The screen page is expected to be visible as well, but not to carry WS_EX_APPWINDOW, so
        // this condition and the next differ on that dialog. IsWindowVisible returns a BOOL, hence
        // the comparison with FALSE before it meets a C++ bool.
        EXPECT_EQ(id == IDD_COLOUR_CONTROLS || id == IDD_SCREEN_PAGE, IsWindowVisible(top) != FALSE);
        EXPECT_EQ(id == IDD_COLOUR_CONTROLS, (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
        // A property page shows its caption on the sheet's tab, so for a hosted page the tab label
        // is compared; an ordinary dialog has the caption as its window text.
        if (created.Sheet())
            EXPECT_EQ(t.caption, created.Sheet()->TabLabel());
        else
            EXPECT_EQ(t.caption, qorrcja::TextOf(dialog));
    }
}

// The loop above compares the tab with whatever caption the template holds, so a changed caption
// would pass there. Here the text is written out, and such a change is caught.
TEST(DisplayDialogs, ScreenPageTabIsLabelledFromItsCaption)
{
    qorrcja::PropertySheetPage sheet(qorrcja::Library(), IDD_SCREEN_PAGE);
    EXPECT_EQ(L"画面", sheet.TabLabel());
}

// The font each dialog is created with, and the dialog units that follow
// from it: the AGP dialog's 10 pt font gives larger units than 9 pt.
TEST(DisplayDialogs, FontsAndTheDialogUnitsTheyGive)
{
    // The screen's device context is borrowed just to read the resolution and released at once,
    // with the same null window it was obtained for. The vertical resolution is taken because font
    // heights are computed from it.
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    struct Case {
        WORD id;
        int points;
        // The reference is bound to one of the face-name constants at namespace scope, which
        // outlive the table. Giving a temporary string here would not be equivalent.
        const std::wstring& face;
    };
    const Case cases[] = {{IDD_SCREEN_PAGE, 9, kGothic}, {IDD_CLOCK_WARNING, 9, kGothic},
                          {IDD_COLOUR_CONTROLS, 9, kGothic}, {IDD_AGP, 10, kUiGothic}};
    std::map<WORD, RECT> units;
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        qorrcja::HostedDialog created(qorrcja::Library(), c.id);
        HWND dialog = created.Window();
        auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
        // WM_GETFONT answers null when a window uses the system font, so a handle here means that
        // the dialog was given a font of its own.
        ASSERT_NE(nullptr, font);
        LOGFONTW logfont{};
        ASSERT_GT(GetObjectW(font, sizeof logfont, &logfont), 0);
        // GetObject returns the description with which the font was requested. The check therefore
        // concerns the name the dialog asked for, not which font file finally draws the text.
        EXPECT_EQ(c.face, std::wstring(logfont.lfFaceName));
        // A negative height asks for a character height rather than a line height, and a point is
        // 1/72 inch. At 96 dpi, 9 points give MulDiv(9, 96, 72) = 12 and thus -12, and 10 points
        // give 13.33, rounded to -13.
        EXPECT_EQ(-MulDiv(c.points, dpi, 72), logfont.lfHeight);
        // Four horizontal units make one base width and eight vertical units one base height, so
        // 400 by 800 is a hundred of each. A font one pixel wider changes the right edge by 100,
        // and division cannot round the difference away.
        units[c.id] = qorrcja::DialogUnitsToPixels(dialog, 0, 0, 400, 800);
    }
    // The map is read after the loop because it takes two dialogs to compare. Indexing it would
    // quietly create an all-zero rectangle for a dialog that was not measured, so the four dialogs
    // used here must stay in the table.
    EXPECT_GT(units[IDD_AGP].right, units[IDD_CLOCK_WARNING].right);
    EXPECT_GT(units[IDD_AGP].bottom, units[IDD_CLOCK_WARNING].bottom);
    EXPECT_EQ(units[IDD_COLOUR_CONTROLS].right, units[IDD_CLOCK_WARNING].right);
    EXPECT_EQ(units[IDD_SCREEN_PAGE].bottom, units[IDD_CLOCK_WARNING].bottom);
}

// Where controls stand in relation to one another on the created dialogs.
TEST(DisplayDialogs, ControlsStandWhereTheirRolesPutThem)
{
    // Above and LeftOf compare centres, as neighbouring controls may overlap
    // by a unit or two; SameRow and SameColumn compare them for equality.
    enum Relation { Inside, Above, LeftOf, SameRow, SameColumn };
    // A row reads as a sentence: a, relation, b. Above looks at the vertical position alone and
    // LeftOf at the horizontal one, so a control that must be placed in both directions needs two
    // rows, as the up arrow has against the left arrow.
    struct Case {
        WORD dialog;
        int a;
        Relation relation;
        int b;
    };
    // The list is not constant because the rows for enclosure are appended below, from the group
    // map and from the page's own template, before the loop checks them together.
    std::vector<Case> cases = {
        // Screen page: the position cross, the size pairs, the two groups
        // with their check box, slider and value box, and the buttons beside.
        {IDD_SCREEN_PAGE, IDC_POSITION_UP, Above, IDC_POSITION_LEFT},
        {IDD_SCREEN_PAGE, IDC_POSITION_UP, Above, IDC_POSITION_RIGHT},
        {IDD_SCREEN_PAGE, IDC_POSITION_LEFT, Above, IDC_POSITION_DOWN},
        {IDD_SCREEN_PAGE, IDC_POSITION_LEFT, LeftOf, IDC_POSITION_UP},
        {IDD_SCREEN_PAGE, IDC_POSITION_UP, LeftOf, IDC_POSITION_RIGHT},
        {IDD_SCREEN_PAGE, IDC_POSITION_UP, SameColumn, IDC_POSITION_DOWN},
        {IDD_SCREEN_PAGE, IDC_POSITION_LEFT, SameRow, IDC_POSITION_RIGHT},
        {IDD_SCREEN_PAGE, IDC_SCREEN_HSIZE_UPPER, SameColumn, IDC_SCREEN_HSIZE_LOWER},
        {IDD_SCREEN_PAGE, IDC_SCREEN_VSIZE_LEFT, SameRow, IDC_SCREEN_VSIZE_RIGHT},
        {IDD_SCREEN_PAGE, IDC_SCREEN_HSIZE_UPPER, Above, IDC_SCREEN_HSIZE_LOWER},
        {IDD_SCREEN_PAGE, IDC_SCREEN_VSIZE_LEFT, LeftOf, IDC_SCREEN_VSIZE_RIGHT},
        {IDD_SCREEN_PAGE, IDC_POSITION_GROUP, Above, IDC_QUICK_ADJUST},
        {IDD_SCREEN_PAGE, IDC_POSITION_GROUP, LeftOf, IDC_SCREEN_HSIZE_GROUP},
        {IDD_SCREEN_PAGE, IDC_SCREEN_HSIZE_GROUP, LeftOf, IDC_SCREEN_VSIZE_GROUP},
        {IDD_SCREEN_PAGE, IDC_GAMMA_ENABLE, LeftOf, IDC_PAGE_SLIDER},
        {IDD_SCREEN_PAGE, IDC_GAMMA_GROUP, LeftOf, IDC_SCREEN_GAMMA_ADVANCED},
        {IDD_SCREEN_PAGE, IDC_GAMMA_GROUP, Above, IDC_SCREEN_OVERCLOCK_GROUP},
        {IDD_SCREEN_PAGE, IDC_SCREEN_OVERCLOCK_ENABLE, LeftOf, IDC_SCREEN_OVERCLOCK_SLIDER},
        {IDD_SCREEN_PAGE, IDC_SCREEN_OVERCLOCK_GROUP, LeftOf, IDC_SCREEN_AGP},
        {IDD_SCREEN_PAGE, IDC_SCREEN_RESOLUTION_LABEL, LeftOf, IDC_SCREEN_RESOLUTION},
        {IDD_SCREEN_PAGE, IDC_SCREEN_RESOLUTION, Above, IDC_SCREEN_REFRESH},
        {IDD_SCREEN_PAGE, IDC_SCREEN_REFRESH, Above, IDC_SCREEN_DEPTH},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, LeftOf, IDC_SCREEN_MODE_GROUP},
        {IDD_SCREEN_PAGE, IDC_SCREEN_GROUP, Above, IDC_DESKTOP_MANAGER},
        {IDD_SCREEN_PAGE, IDC_DESKTOP_MANAGER, LeftOf, IDC_SUPPORT_CENTRE},
        {IDD_SCREEN_PAGE, IDC_SUPPORT_CENTRE, LeftOf, IDC_RESET},
        // Clock-speed application: the texts from top to bottom, the icon
        // to their left.
        {IDD_CLOCK_APPLY, IDC_CLOCK_DANGER_TEXT, Above, IDC_CLOCK_APPLY_TEXT},
        {IDD_CLOCK_APPLY, IDC_CLOCK_APPLY_TEXT, Above, IDC_CLOCK_CONFIRM_TEXT},
        {IDD_CLOCK_APPLY, IDC_CLOCK_CONFIRM_TEXT, Above, IDC_CLOCK_DOUBT_TEXT},
        {IDD_CLOCK_APPLY, IDC_CLOCK_DOUBT_TEXT, Above, IDOK},
        {IDD_CLOCK_APPLY, IDC_CLOCK_APPLY_ICON, LeftOf, IDC_CLOCK_DANGER_TEXT},
        {IDD_CLOCK_SAVE, IDC_CLOCK_SAVE_ICON, LeftOf, IDC_CLOCK_SAVE_TEXT},
        {IDD_CLOCK_SAVE, IDC_CLOCK_SAVE_NOTE, LeftOf, IDOK},
        {IDD_CLOCK_SAVE, IDOK, LeftOf, IDCANCEL},
        // Reset items: the instruction above the three check boxes.
        {IDD_RESET_ITEMS, IDC_RESET_ITEM_PROMPT, Above, IDC_RESET_ITEM_POSITION},
        {IDD_RESET_ITEMS, IDC_RESET_ITEM_POSITION, Above, IDC_RESET_ITEM_GAMMA},
        {IDD_RESET_ITEMS, IDC_RESET_ITEM_GAMMA, Above, IDC_RESET_ITEM_OVERCLOCK},
        {IDD_RESET_ITEMS, IDC_RESET_ITEM_OVERCLOCK, Above, IDOK},
        // Colour controls: red, green, blue rows with mark, slider, value.
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RED_SLIDER, Above, IDC_COLOUR_GREEN_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_GREEN_SLIDER, Above, IDC_COLOUR_BLUE_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_BLUE_SLIDER, Above, IDC_COLOUR_LINK},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RED_MARK, LeftOf, IDC_COLOUR_RED_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_GREEN_MARK, LeftOf, IDC_COLOUR_GREEN_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_BLUE_MARK, LeftOf, IDC_COLOUR_BLUE_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RED_SLIDER, LeftOf, IDC_COLOUR_RED_VALUE},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_FRAME, LeftOf, IDC_COLOUR_RED_MARK},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_FRAME, Above, IDC_COLOUR_CONTRAST_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_CONTRAST_MARK, LeftOf, IDC_COLOUR_CONTRAST_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_BRIGHTNESS_MARK, LeftOf, IDC_COLOUR_BRIGHTNESS_SLIDER},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_CONTRAST_SLIDER, LeftOf, IDC_COLOUR_BRIGHTNESS_MARK},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_CONTRAST_SLIDER, Above, IDC_COLOUR_ADVANCED},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_ADVANCED, Above, IDC_COLOUR_RESET},
        {IDD_COLOUR_CONTROLS, IDOK, LeftOf, IDC_COLOUR_RESET},
        {IDD_COLOUR_CONTROLS, IDC_COLOUR_RESET, LeftOf, IDCANCEL},
        // AGP: the five labels under the slider, from left to right.
        {IDD_AGP, IDC_AGP_SLIDER, Above, IDC_AGP_4X_MODE1},
        {IDD_AGP, IDC_AGP_4X_MODE1, LeftOf, IDC_AGP_4X_MODE2},
        {IDD_AGP, IDC_AGP_4X_MODE2, LeftOf, IDC_AGP_2X},
        {IDD_AGP, IDC_AGP_2X, LeftOf, IDC_AGP_1X},
        {IDD_AGP, IDC_AGP_1X, LeftOf, IDC_AGP_PCI},
        {IDD_AGP, IDC_AGP_4X_MODE1, Above, IDC_AGP_AUTO},
    };
    // Group boxes and what they enclose.
    const std::map<int, std::vector<int>> screenGroups{
        {IDC_SCREEN_MODE_GROUP, {IDC_SCREEN_RESOLUTION_LABEL, IDC_SCREEN_RESOLUTION, IDC_SCREEN_REFRESH_LABEL, IDC_SCREEN_REFRESH,
                                 IDC_SCREEN_DEPTH_LABEL, IDC_SCREEN_DEPTH}},
        {IDC_POSITION_GROUP, {IDC_POSITION_UP, IDC_POSITION_LEFT, IDC_POSITION_DOWN, IDC_POSITION_RIGHT}},
        {IDC_SCREEN_HSIZE_GROUP, {IDC_SCREEN_HSIZE_UPPER, IDC_SCREEN_HSIZE_LOWER}},
        {IDC_SCREEN_VSIZE_GROUP, {IDC_SCREEN_VSIZE_LEFT, IDC_SCREEN_VSIZE_RIGHT}},
        {IDC_GAMMA_GROUP, {IDC_GAMMA_ENABLE, IDC_PAGE_SLIDER, IDC_GAMMA_VALUE}},
        {IDC_SCREEN_OVERCLOCK_GROUP, {IDC_SCREEN_OVERCLOCK_ENABLE, IDC_SCREEN_OVERCLOCK_SLIDER, IDC_SCREEN_OVERCLOCK_VALUE}},
    };
    // Each member becomes an ordinary Inside row, so the groups pass through the same loop and
    // trace messages as the written rows. The map knows no dialog, so its entries hold for the
    // screen page alone.
    for (const auto& [group, members] : screenGroups)
        for (int member : members)
            cases.push_back({IDD_SCREEN_PAGE, member, Inside, group});
    // The picture-control group encloses all of the page but the three
    // buttons along the bottom edge.
    for (const auto& c : qorrcja::LibraryDialog(IDD_SCREEN_PAGE).controls)
        if (c.id != IDC_SCREEN_GROUP && c.id != IDC_DESKTOP_MANAGER && c.id != IDC_SUPPORT_CENTRE && c.id != IDC_RESET)
            cases.push_back({IDD_SCREEN_PAGE, static_cast<int>(c.id), Inside, IDC_SCREEN_GROUP});

    // Dialogs are created at their first use and kept until the test ends. Dozens of rows refer to
    // the screen page, and creating its windows anew for each of them would be wasted work.
    std::map<WORD, std::unique_ptr<qorrcja::HostedDialog>> dialogs;
    for (const auto& c : cases) {
        // The relation appears in the message as its number in the enumeration: 0 for Inside, 1
        // for Above, 2 for LeftOf, 3 for SameRow and 4 for SameColumn.
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ": " + std::to_string(c.a) + " " +
                     std::to_string(c.relation) + " " + std::to_string(c.b));
        // This must be a reference: indexing inserts an empty pointer for a new dialog, and the
        // assignment below then fills the map's own entry, which later rows find.
        auto& created = dialogs[c.dialog];
        if (!created)
            created = std::make_unique<qorrcja::HostedDialog>(qorrcja::Library(), c.dialog);
        auto a = qorrcja::Control(created->Window(), c.a), b = qorrcja::Control(created->Window(), c.b);
        // Without this check, a control that does not exist would be compared by a rectangle that
        // means nothing.
        ASSERT_TRUE(a.exists && b.exists);
        switch (c.relation) {
        case Inside:
            // Shared edges count as inside, so a member may touch the border of its group but may
            // not pass it by a pixel.
            EXPECT_TRUE(a.rect.left >= b.rect.left && a.rect.right <= b.rect.right && a.rect.top >= b.rect.top &&
                        a.rect.bottom <= b.rect.bottom);
            break;
        case Above:
            // The sum of the two edges is twice the centre, which avoids halving integers. Spans
            // 10 to 21 and 10 to 20 give 31 and 30 and are told apart, whereas halved they would
            // both be 15. Equal centres do not count as above.
            EXPECT_LT(a.rect.top + a.rect.bottom, b.rect.top + b.rect.bottom);
            break;
        case LeftOf:
            EXPECT_LT(a.rect.left + a.rect.right, b.rect.left + b.rect.right);
            break;
        case SameRow:
            // Controls of different heights can still share a row, since just the centres must
            // agree, but they must agree to the half pixel; there is no tolerance.
            EXPECT_EQ(a.rect.top + a.rect.bottom, b.rect.top + b.rect.bottom);
            break;
        case SameColumn:
            EXPECT_EQ(a.rect.left + a.rect.right, b.rect.left + b.rect.right);
            break;
        }
    }
}

// The tab order that the user walks: template order over the controls that
// are tab stops and enabled.
TEST(DisplayDialogs, TabOrder)
{
    struct Case {
        WORD id;
        std::vector<int> order;
    };
    const Case cases[] = {
        // The overclocking check box comes before the bottom buttons, its
        // slider and AGP button after them.
        {IDD_SCREEN_PAGE,
         {IDC_POSITION_UP, IDC_POSITION_LEFT, IDC_POSITION_DOWN, IDC_POSITION_RIGHT, IDC_SCREEN_HSIZE_UPPER,
          IDC_SCREEN_HSIZE_LOWER, IDC_SCREEN_VSIZE_LEFT, IDC_SCREEN_VSIZE_RIGHT, IDC_QUICK_ADJUST, IDC_GAMMA_ENABLE,
          IDC_PAGE_SLIDER, IDC_SCREEN_GAMMA_ADVANCED, IDC_SCREEN_OVERCLOCK_ENABLE, IDC_DESKTOP_MANAGER,
          IDC_SUPPORT_CENTRE, IDC_RESET, IDC_SCREEN_OVERCLOCK_SLIDER, IDC_SCREEN_AGP}},
        {IDD_CLOCK_WARNING, {IDCANCEL, IDC_CLOCK_WARNING_OFF, IDOK}},
        {IDD_CLOCK_SAVE, {IDOK, IDCANCEL}},
        {IDD_RESET_ITEMS, {IDOK, IDCANCEL, IDC_RESET_ITEM_POSITION, IDC_RESET_ITEM_GAMMA, IDC_RESET_ITEM_OVERCLOCK}},
        {IDD_TINTWISE_REMOVED, {IDOK, IDCANCEL, IDC_TINTWISE_WARNING_OFF}},
        {IDD_COLOUR_CONTROLS,
         {IDC_COLOUR_RED_SLIDER, IDC_COLOUR_GREEN_SLIDER, IDC_COLOUR_BLUE_SLIDER, IDC_COLOUR_LINK,
          IDC_COLOUR_CONTRAST_SLIDER, IDC_COLOUR_BRIGHTNESS_SLIDER, IDC_COLOUR_ADVANCED, IDOK, IDC_COLOUR_RESET,
          IDCANCEL}},
        // The disabled slider is passed over: only the check box, OK and
        // Cancel can be reached.
        {IDD_AGP, {IDC_AGP_AUTO, IDOK, IDCANCEL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        qorrcja::HostedDialog created(qorrcja::Library(), c.id);
        HWND dialog = created.Window();
        // With no control given to start from, the search returns the dialog's first tab stop.
        HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        ASSERT_NE(nullptr, first);
        std::vector<int> order;
        HWND item = first;
        // GetNextDlgTabItem wraps round after the last control, so the walk is complete when it
        // returns to the first one. The body runs before the test so that the first control is
        // recorded too. The limit of 64, well above the 18 stops of the screen page, ends a walk
        // that circles without meeting the first control again.
        do {
            order.push_back(GetDlgCtrlID(item));
            item = GetNextDlgTabItem(dialog, item, FALSE);
        } while (item != nullptr && item != first && order.size() < 64);
        EXPECT_EQ(c.order, order);
    }
}

// What reaches the component when the user presses Escape, Enter or the
// close box of a modal dialog.
struct Keystroke {
    // This is WM_KEYDOWN with a virtual key in wParam, or WM_SYSCOMMAND with SC_CLOSE, as the
    // table in the test below fills it.
    UINT message;
    WPARAM wParam;
};

// The procedure plays one key or command into the dialog and ends it with whatever command comes
// back. WM_INITDIALOG posts the message, the dialog's own handling turns it into WM_COMMAND, and
// the identifier in that command becomes the result of the modal call.
INT_PTR CALLBACK AnsweringProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The pointer comes from the last argument of DialogBoxIndirectParamW and refers to a row
        // of the caller's table, which stays alive because that call does not return before the
        // dialog ends.
        const auto* key = reinterpret_cast<const Keystroke*>(lParam);
        // The message has to be posted, not sent. Escape and Enter are turned into commands by the
        // modal message loop, and a sent message would go straight to the window procedure without
        // passing through it.
        PostMessageW(dialog, key->message, key->wParam, 0);
        // After five seconds the timer ends the dialog with -1, which no row of the table expects,
        // so a key that has no effect fails the test instead of hanging it.
        SetTimer(dialog, 1, 5000, nullptr);  // a dialog that never answers
        // TRUE leaves the choice of the initial focus to the system, as when a dialog procedure
        // does nothing special about it.
        return TRUE;
    }
    case WM_TIMER:
        EndDialog(dialog, -1);
        return TRUE;
    case WM_COMMAND:
        // The low word holds the identifier and the high word a notification code, which would
        // spoil the answer if it were kept.
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    // Unhandled messages go on to the default dialog handling. The close box depends on this:
    // SC_CLOSE becomes WM_CLOSE there, and that in turn becomes the command IDCANCEL.
    return FALSE;
}

TEST(DisplayDialogs, AnswersOfEscapeEnterAndTheCloseBox)
{
    const Keystroke escape{WM_KEYDOWN, VK_ESCAPE}, enter{WM_KEYDOWN, VK_RETURN}, close{WM_SYSCOMMAND, SC_CLOSE};
    struct Case {
        WORD id;
        Keystroke key;
        const char* name;
        INT_PTR answer;
    };
    // Enter answers with the default button, so a row for it also shows which button that is. The
    // two reset-scope dialogs share their rows, one trying Enter and the other Escape;
    // BothResetScopeTemplatesAreTheSameBytes makes the answers of one hold for the other.
    const Case cases[] = {
        // 159 has no button 2: closing it answers 2, neither Yes (6) nor No (7).
        {IDD_REFRESH_SAVE, escape, "Escape", IDCANCEL},
        {IDD_REFRESH_SAVE, close, "close box", IDCANCEL},
        {IDD_REFRESH_SAVE, enter, "Enter", IDYES},
        // 104 defaults to No, which is 2, like Escape and the close box.
        {IDD_CLOCK_SAVE, escape, "Escape", IDCANCEL},
        {IDD_CLOCK_SAVE, close, "close box", IDCANCEL},
        {IDD_CLOCK_SAVE, enter, "Enter", IDCANCEL},
        {IDD_CLOCK_WARNING, escape, "Escape", IDCANCEL},
        {IDD_CLOCK_WARNING, enter, "Enter", IDOK},
        {IDD_CLOCK_APPLY, close, "close box", IDCANCEL},
        {IDD_CLOCK_APPLY, enter, "Enter", IDOK},
        {IDD_RESET_SCOPE, enter, "Enter", IDC_RESET_SCOPE_CURRENT},
        {IDD_RESET_SCOPE_AGAIN, escape, "Escape", IDCANCEL},
        {IDD_RESET_ITEMS, enter, "Enter", IDOK},
        {IDD_TINTWISE_REMOVED, enter, "Enter", IDOK},
        {IDD_TINTWISE_REMOVED, escape, "Escape", IDCANCEL},
        {IDD_COLOUR_CONTROLS, escape, "Escape", IDCANCEL},
        {IDD_AGP, escape, "Escape", IDCANCEL},
        {IDD_AGP, enter, "Enter", IDOK},
    };
    // The colour and AGP dialogs contain trackbars, whose window class must be registered before
    // the dialog is created. These dialogs are started directly and not through HostedDialog, so
    // the test sees to it itself.
    qorrcja::InitCommonControlsOnce();
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id) + ", " + c.name);
        HMODULE lib = qorrcja::Library();
        auto found = qorrcja::FindView(lib, RT_DIALOG, c.id);
        ASSERT_TRUE(found);
        auto* tmpl = reinterpret_cast<LPCDLGTEMPLATEW>(found->data);
        // The call returns when AnsweringProc ends the dialog. A dialog that cannot be created
        // gives -1, like the timeout, and so cannot match an expected answer either.
        INT_PTR answer = DialogBoxIndirectParamW(lib, tmpl, nullptr, AnsweringProc, reinterpret_cast<LPARAM>(&c.key));
        EXPECT_EQ(c.answer, answer);
    }
}

// Gathers the letters that follow a single ampersand in the texts of the dialog's controls, in
// upper case and sorted. Repetitions are kept on purpose, since they are what the test below looks
// for.
std::string Mnemonics(HWND dialog)
{
    std::string letters;
    for (HWND child : qorrcja::Children(dialog)) {
        std::wstring text = qorrcja::TextOf(child);
        // Adding one to the index, rather than subtracting one from the size, keeps the condition
        // right for an empty text, where the subtraction would wrap round. It also leaves out an
        // ampersand at the very end, which has no letter after it.
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != L'&')
                continue;
            // The conversion to char suits Latin letters, which is what the expected strings
            // consist of.
            if (text[i + 1] != L'&')
                letters += static_cast<char>(towupper(text[i + 1]));
            // The character after the ampersand is used up whether or not it counted. For "&&A&B"
            // the first pair is passed over as a whole and the result is "B"; without the extra
            // step the second ampersand would be taken with the A.
            ++i;  // "&&" shows one ampersand
        }
    }
    // Sorting makes the result independent of the order in which controls stand in the template
    // and puts a repeated letter next to its twin.
    std::sort(letters.begin(), letters.end());
    return letters;
}

TEST(DisplayDialogs, EachMnemonicOnce)
{
    qorrcja::HostedDialog page(qorrcja::Library(), IDD_SCREEN_PAGE);
    // Ten different letters are expected. A mnemonic used twice would lengthen the string, for
    // instance to "BBCDEGLOPSV", and one that disappeared would shorten it, so equality covers
    // both.
    EXPECT_EQ("BCDEGLOPSV", Mnemonics(page.Window()));
    qorrcja::HostedDialog colours(qorrcja::Library(), IDD_COLOUR_CONTROLS);
    EXPECT_EQ("ABCEGILNOR", Mnemonics(colours.Window()));
}

// The marks and icons are this library's own images: the template names
// them by number and Windows loads them from the library.
TEST(DisplayDialogs, MarksAndIconsComeFromTheLibrary)
{
    HMODULE lib = qorrcja::Library();
    // 32514 is also the number of the stock question icon, which Windows
    // would show in its place were the library's own missing.
    struct Icon {
        WORD dialog;
        int control;
        WORD icon;
    };
    const Icon icons[] = {{IDD_CLOCK_APPLY, IDC_CLOCK_APPLY_ICON, IDI_INFORMATION_BALLOON},
                          {IDD_CLOCK_SAVE, IDC_CLOCK_SAVE_ICON, IDI_QUESTION_BALLOON}};
    for (const auto& i : icons) {
        SCOPED_TRACE("dialog " + std::to_string(i.dialog) + ", icon " + std::to_string(i.icon));
        // The library must hold the icon under this number itself. Checked first, this separates a
        // missing resource from a control that shows the wrong picture.
        ASSERT_TRUE(qorrcja::FindView(lib, RT_GROUP_ICON, i.icon));
        qorrcja::HostedDialog created(qorrcja::Library(), i.dialog);
        auto shown = reinterpret_cast<HANDLE>(SendDlgItemMessageW(created.Window(), i.control, STM_GETICON, 0, 0));
        ASSERT_NE(nullptr, shown);
        // LR_SHARED makes repeated loads of one icon from one module return the same handle, so
        // equal handles show that the control's icon came from this library. Without the flag a
        // fresh copy with another handle would be returned. A shared icon is not destroyed by its
        // user, which is why no clean-up follows.
        EXPECT_EQ(LoadImageW(lib, MAKEINTRESOURCEW(i.icon), IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE), shown);
    }

    qorrcja::HostedDialog colours(qorrcja::Library(), IDD_COLOUR_CONTROLS);
    const std::pair<int, WORD> marks[] = {{IDC_COLOUR_RED_MARK, IDB_COLOUR_MARK_RED},
                                          {IDC_COLOUR_GREEN_MARK, IDB_COLOUR_MARK_GREEN},
                                          {IDC_COLOUR_BLUE_MARK, IDB_COLOUR_MARK_BLUE},
                                          {IDC_COLOUR_CONTRAST_MARK, IDB_COLOUR_MARK_CONTRAST},
                                          {IDC_COLOUR_BRIGHTNESS_MARK, IDB_COLOUR_MARK_BRIGHTNESS}};
    for (auto [control, bitmap] : marks) {
        SCOPED_TRACE("mark " + std::to_string(control) + ", bitmap " + std::to_string(bitmap));
        // Loaded without LR_SHARED, this bitmap is a separate copy whose handle differs from the
        // control's, so the test compares measurements instead of handles and must delete the copy
        // itself.
        auto own = static_cast<HBITMAP>(LoadImageW(lib, MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(nullptr, own);
        BITMAP expected{};
        // The measurements are copied out first, because the handle is deleted on the next line.
        GetObjectW(own, sizeof expected, &expected);
        DeleteObject(own);
        // This handle is the one the control is displaying. It is only borrowed for measuring and,
        // unlike the copy above, is not deleted here.
        auto shown = reinterpret_cast<HBITMAP>(SendDlgItemMessageW(colours.Window(), control, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(nullptr, shown);
        BITMAP actual{};
        GetObjectW(shown, sizeof actual, &actual);
        // Only the size is compared at this point; that the template names the right bitmap is the
        // concern of IconsAndBitmapsAreNamedByNumber.
        EXPECT_EQ(expected.bmWidth, actual.bmWidth);
        EXPECT_EQ(expected.bmHeight, actual.bmHeight);
        // A client rectangle starts at 0, 0, so its right and bottom edges are its width and
        // height. They must equal the bitmap's, because a bitmap control takes on the size of its
        // image.
        RECT client;
        GetClientRect(GetDlgItem(colours.Window(), control), &client);
        EXPECT_EQ(expected.bmWidth, client.right);
        EXPECT_EQ(expected.bmHeight, client.bottom);
    }
}

// --- Strings -----------------------------------------------------------------

// The identifiers the screen page owns: 2000 to 2999 but for the Support
// Centre's among them.
const std::vector<std::pair<UINT, UINT>> kOwnedRanges = {{2000, 2006}, {2008, 2008}, {2019, 2021},
                                                         {2024, 2499}, {2507, 2508}, {2653, 2999}};

// The area's strings, as the accepted record (tests/snapshot/catalogue.txt)
// lists them.
std::vector<UINT> PresentIds()
{
    // The list comes from the record and not from the library. Were it read from the library, a
    // lost string would vanish from the expectation as well, and the test for present identifiers
    // could not notice it.
    return qorrcja::RecordStringIds(kOwnedRanges);
}

TEST(DisplayStrings, PresentAndAbsentIdentifiers)
{
    HMODULE lib = qorrcja::Library();
    const std::vector<UINT> ids = PresentIds();
    // An empty record would otherwise produce a failure for each string the library holds, and the
    // real cause would be hard to see among them.
    ASSERT_FALSE(ids.empty()) << "the record lists no string of the area";
    const std::set<UINT> present(ids.begin(), ids.end());
    for (auto [first, last] : kOwnedRanges)
        for (UINT id = first; id <= last; ++id) {
            // The string is read from the stored resource here and through the Windows loading
            // function further down, so that the two readings can be checked against one another.
            auto text = qorrcja::StoredString(lib, id);
            if (present.count(id)) {
                // A stored but empty string counts as missing, since LoadString returns 0 for it
                // just as it does for an identifier that does not exist.
                EXPECT_TRUE(text && !text->empty()) << "string " << id << " is missing; " << qorrcja::kRecordAdvice;
                EXPECT_EQ(qorrcja::Utf8(text), qorrcja::Utf8(qorrcja::LoadText(lib, id))) << "string " << id;
                continue;
            }
            // String tables are stored in blocks of sixteen, so an identifier can be absent
            // because its whole block is missing or because its slot in an existing block is
            // empty.
            EXPECT_FALSE(text) << "string " << id << " should be absent; " << qorrcja::kRecordAdvice;
            // Eight characters are enough, as the expected result is that nothing is loaded; a
            // string that does exist would still return a length other than 0.
            wchar_t buffer[8];
            EXPECT_EQ(0, LoadStringW(lib, id, buffer, 8)) << "string " << id;
        }
}

TEST(DisplayStrings, BlanksLineFeedsAndRepeatedWords)
{
    HMODULE lib = qorrcja::Library();
    // The driver parenthesis begins with a blank that belongs to the text.
    EXPECT_EQ(L" (ﾄﾞﾗｲﾊﾞ %s)", qorrcja::ExpectedString(IDS_DRIVER_SUFFIX));

    // Line feeds, never carriage returns.
    struct Lines {
        UINT id;
        size_t lineFeeds;
        // This tells whether two line feeds stand next to each other. The custom-rate warning has
        // exactly two and they are adjacent, so it consists of two paragraphs with an empty line
        // between them.
        bool blankLine;
    };
    const Lines lines[] = {{IDS_REFRESH_CHANGE_NOTICE, 3, false}, {IDS_REFRESH_UNSUPPORTED, 1, false},
                           {IDS_SCREEN_UNAPPLIED, 1, false}, {IDS_SCREEN_APPLY_FIRST, 2, false},
                           {IDS_CUSTOM_REFRESH_WARNING, 2, true}};
    for (const auto& l : lines) {
        SCOPED_TRACE("string " + std::to_string(l.id));
        std::wstring text = qorrcja::ExpectedString(l.id);
        EXPECT_EQ(l.lineFeeds, static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')));
        EXPECT_EQ(l.blankLine, text.find(L"\n\n") != std::wstring::npos);
        // The test for an empty text comes first because front and back may not be called on one.
        // A line feed at either end would show as a stray empty line.
        EXPECT_FALSE(text.empty() || text.front() == L'\n' || text.back() == L'\n');
    }
    // The table above covers five texts, but carriage returns are ruled out in the whole area.
    for (UINT id : PresentIds())
        EXPECT_EQ(std::wstring::npos, qorrcja::ExpectedString(id).find(L'\r')) << "string " << id;

    // The second colour triple repeats the first.
    for (UINT id = IDS_COLOUR_RED; id <= IDS_COLOUR_BLUE; ++id)
        EXPECT_EQ(qorrcja::StoredString(lib, id), qorrcja::StoredString(lib, id + 3)) << "string " << id + 3;

    // The four refusals share their opening up to and including "は、".
    std::wstring first = qorrcja::ExpectedString(IDS_REFUSE_FEW_COLOURS);
    // The two escapes are the characters quoted in the comment above, so two is added to the
    // position below to take them into the opening.
    size_t cut = first.find(L"\u306F\u3001");
    // The test must stop here if they are not found: npos plus 2 wraps round to 1, and the opening
    // would shrink to a single character that proves next to nothing.
    ASSERT_NE(std::wstring::npos, cut);
    std::wstring opening = first.substr(0, cut + 2);
    // The length of 23 is the 21 characters of the name and its two quotation marks; it has to
    // change together with the name.
    EXPECT_EQ(L"'Kestrix Tools Display'", opening.substr(0, 23));
    // The loop relies on the refusals having consecutive identifiers from the safe-mode text to
    // the internal one. The text about too few colours serves as the pattern and is therefore not
    // visited.
    for (UINT id = IDS_REFUSE_SAFE_MODE; id <= IDS_REFUSE_INTERNAL; ++id) {
        std::wstring text = qorrcja::ExpectedString(id);
        EXPECT_EQ(opening, text.substr(0, opening.size())) << "string " << id;
        // The opening is shared, so this makes sure that the remainder differs and the first
        // refusal was not simply stored again.
        EXPECT_NE(text, first);
    }
}

// Tokens: each text's tokens in order, every one a stored token name; and
// the one printf-style text, which holds no token.
TEST(DisplayStrings, TokensAndFormatArguments)
{
    // Names are listed without braces and in the order in which they occur. Texts that are not in
    // the map are expected to hold no token.
    const std::map<UINT, std::vector<std::wstring>> tokens{
        {IDS_REFRESH_RATE_HZ, {L"REFRESH_RATE"}},        {IDS_REFRESH_RATE_INTERLACED, {L"REFRESH_RATE"}},
        {IDS_RESOLUTION_VALUE, {L"RESOLUTION_X", L"RESOLUTION_Y"}},
        {IDS_SCREEN_UNAPPLIED, {L"KXSCRN_TAB_NAME"}},    {IDS_SCREEN_APPLY_FIRST, {L"KXSCRN_TAB_NAME"}},
        {IDS_DEFAULT_RATE, {L"REFRESH_RATE"}},           {IDS_OPTIMAL_RATE, {L"REFRESH_RATE"}},
    };
    // The permitted token names are themselves strings of the library, numbers 30001 to 30010, so
    // a misspelt token in a text fails even before its order is checked.
    std::set<std::wstring> names;
    for (UINT id = 30001; id <= 30010; ++id)
        names.insert(qorrcja::ExpectedString(id));
    for (UINT id : PresentIds()) {
        SCOPED_TRACE("string " + std::to_string(id));
        std::wstring text = qorrcja::ExpectedString(id);
        std::vector<std::wstring> found;
        // In "{RESOLUTION_X}" the braces stand at 0 and 13, so the name has 13 - 0 - 1 = 12
        // characters from position 1. The search resumes right after the opening brace, not after
        // the closing one, so a brace nested inside a token is found as well and fails as an
        // unknown name.
        for (size_t open = text.find(L'{'); open != std::wstring::npos; open = text.find(L'{', open + 1)) {
            size_t close = text.find(L'}', open);
            // An opening brace without a partner has to stop the test, because the length of the
            // name is computed from this position.
            ASSERT_NE(std::wstring::npos, close);
            found.push_back(text.substr(open + 1, close - open - 1));
            EXPECT_TRUE(names.count(found.back())) << qorrcja::Utf8(found.back());
        }
        // The loop starts from opening braces and would overlook a stray closing one; comparing
        // the counts finds it.
        EXPECT_EQ(std::count(text.begin(), text.end(), L'}'), static_cast<long>(found.size()));
        auto expected = tokens.find(id);
        EXPECT_EQ(expected == tokens.end() ? std::vector<std::wstring>{} : expected->second, found);
        // The driver parenthesis must contain a percent sign and the other texts must not, so a
        // format argument slipping into one of them is noticed.
        EXPECT_EQ(id == IDS_DRIVER_SUFFIX, text.find(L'%') != std::wstring::npos);
    }
}

// Components read the texts through the ANSI functions of code page 932 and
// format the driver parenthesis with wsprintfA.
TEST(DisplayStrings, AnsiTextsAndFormattingUnderCodePage932)
{
    // LoadStringA converts to the process's ANSI code page. Under another one the Japanese texts
    // would fail one after another, so the test stops here with the actual reason.
    ASSERT_EQ(932u, GetACP()) << "the Wine prefix does not run on the Japanese code page";
    HMODULE lib = qorrcja::Library();
    for (UINT id : PresentIds()) {
        std::wstring wide = qorrcja::ExpectedString(id);
        char ansi[2048] = {};
        // The result is a number of bytes, not characters, as a Japanese character may take two
        // bytes in code page 932. It is passed on as the length for the conversion back.
        int n = LoadStringA(lib, id, ansi, sizeof ansi);
        ASSERT_GT(n, 0) << "string " << id;
        // A character that the code page lacks is replaced during loading, so the text converted
        // back no longer equals the wide one. A text cut off by the buffer would show up in the
        // same way.
        EXPECT_EQ(wide, qorrcja::FromCodePage932(ansi, n)) << "string " << id << " leaves code page 932";
    }
    char format[64] = {};
    ASSERT_GT(LoadStringA(lib, IDS_DRIVER_SUFFIX, format, sizeof format), 0);
    // wsprintfA is told no buffer size, so the array must hold the result. Half-width katakana
    // take one byte each in code page 932, which makes the format 12 bytes; replacing the two of
    // "%s" with the four of "5.12" gives 14.
    char formatted[128] = {};
    int n = wsprintfA(formatted, format, "5.12");
    std::wstring expected = L" (ﾄﾞﾗｲﾊﾞ %s)";
    // The expected text is built from the wide string with the two characters of "%s" replaced, so
    // it does not depend on the ANSI formatting being tested.
    expected.replace(expected.find(L"%s"), 2, L"5.12");
    EXPECT_EQ(expected, qorrcja::FromCodePage932(formatted, n));
}

// Every caption and control text of the area's dialogs stays within code
// page 932, as the dialogs are shown on Japanese systems.
TEST(DisplayTemplates, TextsStayWithinCodePage932)
{
    for (WORD id : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        auto t = qorrcja::LibraryDialog(id);
        EXPECT_TRUE(qorrcja::InCodePage932(t.caption)) << "caption of dialog " << id;
        // The font name is checked too, because it can itself contain Japanese characters, as the
        // one in kGothic does.
        EXPECT_TRUE(qorrcja::InCodePage932(t.face)) << "font of dialog " << id;
        for (const auto& c : t.controls)
            if (!c.text.isOrdinal) {
                // Controls whose text field holds a number refer to an image and have no
                // characters to convert, which is why the condition above leaves them out.
                EXPECT_TRUE(qorrcja::InCodePage932(c.text.text)) << "dialog " << id << ", control " << c.id;
            }
    }
}

}  // namespace
