// The shape of every dialog template of the library, in one table: its
// form (standard or extended record), window styles, place and size in
// dialog units, font, number of controls and whether it has a caption; and
// the rules every template keeps (one Japanese template, no menu or class,
// the extended font record, no help identifiers or creation data).
#include "reader/dialog_template.h"
#include "support/library.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::wstring kGothic = L"ＭＳ Ｐゴシック";  // full-width Latin letters
// Only the IDD_AGP row uses this face, and it is also the only row with 10 points instead of 9.
const std::wstring kUiGothic = L"MS UI Gothic";

// A modal dialog and a property-sheet page as the resource compiler writes them.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// IDD_OPT3D_PAGE is a page too, but its template lacks WS_DISABLED, so its row spells the style
// out instead of using kPage.
constexpr DWORD kPage = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT;

// The rows of kShapes fill this aggregate by position, so a field added, removed or moved here
// changes the meaning of every row.
struct Shape {
    WORD id;
    bool extended;
    DWORD style, exStyle;
    short x, y, cx, cy;
    WORD points;
    // Bound to kGothic or kUiGothic, not copied; both last as long as the table.
    const std::wstring& face;
    size_t controls;
    // Whether the caption text is non-empty; the WS_CAPTION bit is checked separately, as part of
    // style.
    bool captioned;
};

// Rows stand in the order in which ResourceIds lists the dialogs, because the first test compares
// the two sequences element by element. A new dialog needs its row at that place, not just at the
// end.
const Shape kShapes[] = {
    {IDD_CLOCK_WARNING, false, kModal, 0, 0, 0, 208, 130, 9, kGothic, 4, true},
    {IDD_CLOCK_APPLY, false, kModal, 0, 0, 0, 357, 122, 9, kGothic, 7, true},
    {IDD_CLOCK_SAVE, false, kModal, 0, 0, 0, 260, 68, 9, kGothic, 5, true},
    {IDD_TV_PAGE, false, kPage, 0, 0, 0, 250, 238, 9, kGothic, 24, true},
    {IDD_TV_STANDARD_DETAILS, true, kModal, WS_EX_CONTEXTHELP, 0, 0, 279, 100, 9, kGothic, 9, true},
    {IDD_SUPINFO_CONTACTS, true, kModal, WS_EX_CONTEXTHELP, 0, 0, 260, 215, 9, kGothic, 6, true},
    {IDD_SUPINFO_ADVANCED, true, kModal, WS_EX_CONTEXTHELP, 0, 0, 260, 215, 9, kGothic, 6, true},
    {IDD_SCREEN_PAGE, false, kPage, 0, 0, 0, 264, 224, 9, kGothic, 34, true},
    {IDD_SUPINFO_VERSION, true, kModal, WS_EX_CONTEXTHELP, 0, 0, 260, 215, 9, kGothic, 7, true},
    {IDD_REFRESH_SAVE, false, kModal, 0, 0, 0, 205, 57, 9, kGothic, 3, true},
    {IDD_RESET_SCOPE, false, kModal, 0, 0, 0, 208, 55, 9, kGothic, 4, true},
    {IDD_VIDEO_PAGE, false, kPage, 0, 0, 0, 250, 238, 9, kGothic, 15, true},
    {IDD_LCD_PAGE, false, kPage, 0, 0, 0, 250, 238, 9, kGothic, 24, true},
    {IDD_RESET_SCOPE_AGAIN, false, kModal, 0, 0, 0, 208, 55, 9, kGothic, 4, true},
    {IDD_OPT3D_PAGE, true, WS_CHILD | WS_CAPTION | DS_SETFONT, 0, 0, 0, 251, 225, 9, kGothic, 11, true},
    {IDD_OPT3D_NEW_PROFILE, true, kModal, WS_EX_TOOLWINDOW, 0, 0, 218, 95, 9, kGothic, 9, true},
    {IDD_MIGRATION, false, kModal, 0, 0, 0, 265, 108, 9, kGothic, 5, true},
    {IDD_RESET_ITEMS, false, kModal, 0, 0, 0, 221, 105, 9, kGothic, 6, true},
    {IDD_TINTWISE_REMOVED, false, kModal, 0, 0, 0, 245, 101, 9, kGothic, 4, true},
    {IDD_COLOUR_CONTROLS, true, kModal | WS_VISIBLE, WS_EX_APPWINDOW, 0, 0, 255, 192, 9, kGothic, 25, true},
    {IDD_AGP, false, kModal, 0, 0, 0, 285, 107, 10, kUiGothic, 10, true},
    {IDD_INTEGRITY_SEARCHING, false, WS_POPUP | WS_VISIBLE | DS_3DLOOK | DS_SETFONT | DS_MODALFRAME | DS_CENTER, 0,
     0, 0, 184, 70, 9, kGothic, 2, false},
    {IDD_INTEGRITY_ABOUT, false, kModal | DS_3DLOOK | DS_CENTER, 0, 0, 0, 201, 87, 9, kGothic, 5, true},
    {IDD_INTEGRITY_RESULTS, true, kModal | WS_VISIBLE | WS_MINIMIZEBOX | DS_3DLOOK | DS_CENTER, WS_EX_APPWINDOW, 0, 0,
     421, 277, 9, kGothic, 17, true},
    {IDD_LOCALE, false,
     WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
     WS_EX_APPWINDOW, 0, 0, 225, 79, 9, kGothic, 37, true},
};

// Fails on a missing, surplus, repeated or misplaced row. The next test depends on this one: it
// walks only kShapes and would not notice a dialog that has no row.
TEST(Templates, TheTableHoldsEveryTemplateOfTheLibrary)
{
    std::vector<WORD> expected;
    for (const Shape& s : kShapes)
        expected.push_back(s.id);
    EXPECT_EQ(expected, qorrcja::ResourceIds(qorrcja::Library(), RT_DIALOG));
}

TEST(Templates, FormStylesSizeFontAndControlCount)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE("dialog " + std::to_string(s.id));
        // The whole list is compared, so a second language beside Japanese fails as well as a
        // missing one.
        EXPECT_EQ(std::vector<WORD>{qorrcja::kJapanese},
                  qorrcja::ResourceLanguages(qorrcja::Library(), RT_DIALOG, s.id));
        auto raw = qorrcja::RawResource(qorrcja::Library(), RT_DIALOG, s.id, qorrcja::kJapanese);
        // The bytes are dereferenced below, so a missing resource ends the test here and leaves
        // the later rows unchecked. The EXPECT checks let the loop go on.
        ASSERT_TRUE(raw.has_value());
        qorrcja::DialogTemplate t = qorrcja::ParseDialog(*raw).value();
        EXPECT_EQ(s.extended, t.extended);
        // The exclusive or leaves just the bits that differ: a page stored without WS_DISABLED but
        // listed as kPage would print "differs by 8000000".
        EXPECT_EQ(s.style, t.style) << std::hex << "differs by " << (t.style ^ s.style);
        EXPECT_EQ(s.exStyle, t.exStyle) << std::hex << "differs by " << (t.exStyle ^ s.exStyle);
        // A standard template has no field for a help identifier, so for that form this holds only
        // if the parser reports 0.
        EXPECT_EQ(0u, t.helpId);
        EXPECT_EQ(s.x, t.x);
        EXPECT_EQ(s.y, t.y);
        EXPECT_EQ(s.cx, t.cx);
        EXPECT_EQ(s.cy, t.cy);
        EXPECT_EQ(s.points, t.pointSize);
        EXPECT_EQ(qorrcja::Utf8(s.face), qorrcja::Utf8(t.face));
        // A standard template stores only point size and face, so these three fields have meaning
        // in the extended form alone.
        if (t.extended) {
            // The extended font record: weight 0, no italics, character set 1.
            EXPECT_EQ(0, t.weight);
            EXPECT_EQ(0, t.italic);
            EXPECT_EQ(1, t.charset);
        }
        EXPECT_TRUE(t.menu.Empty());
        // With no class of its own, the dialog gets the system's predefined dialog class.
        EXPECT_TRUE(t.windowClass.Empty());
        EXPECT_EQ(s.captioned, !t.caption.empty());
        EXPECT_EQ(s.controls, t.controls.size());
        // The last control record ends the template.
        EXPECT_EQ(raw->size(), t.bytesParsed);
        for (const qorrcja::ControlTemplate& control : t.controls) {
            // Identifiers need not be unique: IDD_TV_STANDARD_DETAILS has several controls with
            // -1, which an extended template shows here as 4294967295.
            SCOPED_TRACE("control " + std::to_string(control.id));
            EXPECT_EQ(0u, control.helpId);
            EXPECT_EQ(0, control.extraBytes);
            // Only this bit is required; the other style bits vary from control to control.
            EXPECT_NE(0u, control.style & WS_CHILD);
        }
    }
}

}  // namespace
