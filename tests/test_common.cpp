// Resources shared by the whole catalogue: the load-error texts, the token
// names and suite-wide strings, and the locale dialog.
#include "text/code_page.h"
#include "reader/dialog_template.h"
#include "support/library.h"
#include "support/printers.h"
#include "components/hosting.h"

#include "zetdisplaycomres.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CommonStrings, LoadErrorTextsAreJapaneseEndInAColonAndLeaveOneGap)
{
    HMODULE lib = qorrcja::Library();
    for (UINT id : {100u, 101u, 102u, 103u, 105u}) {
        SCOPED_TRACE(id);
        auto text = qorrcja::StoredString(lib, id);
        ASSERT_TRUE(text);
        EXPECT_EQ(std::vector<WORD>{qorrcja::kJapanese}, qorrcja::ResourceLanguages(lib, RT_STRING, id / 16 + 1));
        // Each text ends with the colon after which the reporter puts a file name.
        EXPECT_EQ(L':', text->back());
    }
    EXPECT_FALSE(qorrcja::StoredString(lib, 104));
    char buffer[16] = "unchanged";
    EXPECT_EQ(0, LoadStringA(lib, 104, buffer, sizeof buffer));
    // 102 takes the found tag, then the requested one, through wsprintfA.
    char format[256] = {};
    ASSERT_GT(LoadStringA(lib, 102, format, sizeof format), 0);
    char line[1024] = {};
    wsprintfA(line, format, "FOUND", "WANTED");
    std::string s = line;
    ASSERT_NE(std::string::npos, s.find("'FOUND'"));
    EXPECT_LT(s.find("'FOUND'"), s.find("'WANTED'"));
}

TEST(CommonStrings, TokenNamesAndTheCountdownShareOneBlock)
{
    HMODULE lib = qorrcja::Library();
    const wchar_t* names[] = {L"RESOLUTION_X", L"RESOLUTION_Y", L"REFRESH_RATE", L"GAMMAVALUE", L"RELEASE_DATE",
                              L"KXSCRN_TAB_NAME", L"SUB_TYPE", L"VERSION_NUMBER", L"VERSION", L"KXLCD_TAB_NAME"};
    for (UINT i = 0; i < 10; ++i) {
        SCOPED_TRACE(30001 + i);
        auto name = qorrcja::StoredString(lib, 30001 + i);
        ASSERT_TRUE(name);
        EXPECT_EQ(names[i], *name);
        for (wchar_t c : *name)
            EXPECT_TRUE((c >= L'A' && c <= L'Z') || c == L'_') << qorrcja::Utf8(*name);
    }
    EXPECT_FALSE(qorrcja::StoredString(lib, 30000));
    EXPECT_FALSE(qorrcja::StoredString(lib, 30012));
    // The countdown is formatted, not filled by token.
    char format[256] = {};
    ASSERT_GT(LoadStringA(lib, 30011, format, sizeof format), 0);
    char out[256] = {};
    int n = wsprintfA(out, format, 15);
    auto wide = qorrcja::FromCodePage932(out, n);
    ASSERT_TRUE(wide);
    EXPECT_EQ(L"15", wide->substr(0, 2));
    EXPECT_EQ(std::wstring::npos, wide->find(L'{'));
    // A "{VERSION}" search must not match inside "{VERSION_NUMBER}".
    EXPECT_EQ(std::wstring::npos, std::wstring(L"{VERSION_NUMBER}").find(std::wstring(L"{") + names[8] + L"}"));
}

TEST(CommonStrings, SuiteNameAndGenericError)
{
    HMODULE lib = qorrcja::Library();
    EXPECT_EQ("Kestrix Tools", qorrcja::Utf8(qorrcja::StoredString(lib, IDS_SUITE_NAME)));
    auto generic = qorrcja::StoredString(lib, IDS_UNEXPECTED_ERROR);
    ASSERT_TRUE(generic);
    EXPECT_EQ(std::wstring::npos, generic->find(L'%'));
    EXPECT_EQ(L'。', generic->back());
}

TEST(LocaleDialog, TemplateIsStandardWithItsOddities)
{
    // Its form, styles, size and font stand in tests/test_templates.cpp.
    auto t = qorrcja::LibraryDialog(IDD_LOCALE);
    ASSERT_EQ(37u, t.controls.size());
    // Common controls keep the case of their class names; predefined classes
    // are ordinals.
    EXPECT_EQ(qorrcja::Named(L"SysListView32"), t.Control(IDC_LOCALE_1001)->windowClass);
    EXPECT_EQ(qorrcja::Named(L"SysTabControl32"), t.Control(IDC_LOCALE_1003)->windowClass);
    EXPECT_EQ(qorrcja::Ordinal(qorrcja::kStatic), t.Control(IDC_LOCALE_1005)->windowClass);
    EXPECT_EQ(qorrcja::Ordinal(qorrcja::kComboBox), t.Control(IDC_LOCALE_1013)->windowClass);
    // The bitmap control names bitmap 149 by number; the library has none.
    const auto* bitmap = t.Control(IDC_LOCALE_1033);
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(qorrcja::Ordinal(IDB_LOCALE_MISSING), bitmap->text);
    EXPECT_EQ(static_cast<DWORD>(SS_BITMAP), bitmap->style & SS_TYPEMASK);
    EXPECT_FALSE(qorrcja::RawResource(qorrcja::Library(), RT_BITMAP, 149));
    // Extended styles on a standard template are kept.
    EXPECT_EQ(static_cast<DWORD>(WS_EX_TRANSPARENT), t.Control(IDC_LOCALE_1004)->exStyle);
    EXPECT_EQ(static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE), t.Control(IDC_LOCALE_1022)->exStyle);
    // Style words that keyword defaults could spoil.
    struct {
        DWORD id;
        DWORD style;
    } const words[] = {
        {IDC_LOCALE_1005, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME | SS_NOTIFY},
        {IDC_LOCALE_1006, WS_CHILD | WS_VISIBLE | SS_USERITEM | SS_NOTIFY},
        {IDC_LOCALE_1014, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP},
        {IDC_LOCALE_1016, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP},
        {IDC_LOCALE_1017, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
        {IDC_LOCALE_1021, WS_CHILD | BS_GROUPBOX},
        {IDC_LOCALE_1026, WS_CHILD | SS_LEFT | SS_CENTERIMAGE | WS_GROUP},
        {IDC_LOCALE_1033, WS_CHILD | WS_VISIBLE | SS_BITMAP},
        {1, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    };
    for (const auto& w : words) {
        SCOPED_TRACE("control " + std::to_string(w.id));
        EXPECT_EQ(w.style, t.Control(w.id)->style);
    }
    // Controls reach beyond the dialog's own size.
    int right = 0, bottom = 0;
    for (const auto& c : t.controls) {
        right = std::max(right, c.x + c.cx);
        bottom = std::max(bottom, c.y + c.cy);
    }
    EXPECT_EQ(347, right);
    EXPECT_EQ(253, bottom);
}

TEST(LocaleDialog, CreatesUnderWineDespiteTheMissingBitmap)
{
    qorrcja::CreatedDialog dialog(qorrcja::Library(), IDD_LOCALE);
    ASSERT_NE(nullptr, dialog.Window()) << "error " << dialog.Error();
    auto list = qorrcja::Control(dialog.Window(), IDC_LOCALE_1001);
    EXPECT_TRUE(list.exists);
    EXPECT_EQ(L"SysListView32", list.className);
    EXPECT_EQ(static_cast<DWORD>(LVS_REPORT), list.style & LVS_TYPEMASK);
    auto hidden = qorrcja::Control(dialog.Window(), IDC_LOCALE_1014);
    EXPECT_TRUE(hidden.exists);
    EXPECT_FALSE(hidden.style & WS_VISIBLE);
    auto bitmap = qorrcja::Control(dialog.Window(), IDC_LOCALE_1033);
    EXPECT_TRUE(bitmap.exists);
    EXPECT_EQ(0, SendMessageW(GetDlgItem(dialog.Window(), IDC_LOCALE_1033), STM_GETIMAGE, IMAGE_BITMAP, 0));
}

}  // namespace
