// Set-up and uninstall resources: shortcut names and descriptions, uninstall
// messages as the programs format them, and the migration dialog.
#include "text/code_page.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/strings.h"
#include "support/library.h"
#include "support/record.h"
#include "support/printers.h"
#include "components/hosting.h"
#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using qorrcja::Text;
using qorrcja::Count;

// A string as an ANSI program reads it and formats it with one text.
std::string FormatA(UINT id, const char* arg)
{
    char format[1024] = {};
    EXPECT_GT(LoadStringA(qorrcja::Library(), id, format, sizeof format), 0) << id;
    char out[1025] = {};
    wsprintfA(out, format, arg);
    return out;
}

// A text as the ANSI functions give it on the Japanese code page.
std::string Ansi(const std::wstring& s)
{
    auto bytes = qorrcja::ToCodePage932(s);
    EXPECT_TRUE(bytes.has_value()) << qorrcja::Utf8(s) << " has no code page 932 form";
    return bytes.value_or("");
}

// ---------------------------------------------------------------------------
// Strings

// The ranges the area owns (9999, the tag, is the identity's), and in them
// the strings the accepted record (tests/snapshot/catalogue.txt) lists.
TEST(SetupStrings, PresentOnlyWhereTheRecordSays)
{
    qorrcja::ExpectStringsWhereTheRecordSays({{0, 99}, {9000, 9998}});
}

TEST(SetupStrings, ShortcutDescriptionsNameTheirFiles)
{
    for (UINT name = IDS_SHORTCUT_WEB_DOWNLOAD; name <= IDS_SHORTCUT_DESKTOP_MANAGER; name += 2) {
        std::wstring file = Text(name);
        ASSERT_GT(file.size(), 4u) << name;
        EXPECT_EQ(L".lnk", file.substr(file.size() - 4)) << name;
        EXPECT_EQ(L"Shortcut to " + file.substr(0, file.size() - 4), Text(name + 1)) << name;
    }
}

// The programs format these with wsprintfA, one text each; nothing else of
// this area takes an argument or a placeholder token.
TEST(SetupStrings, FormatArgumentsAsTheProgramsPassThem)
{
    for (UINT id : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 9000, 9001, 9002,
                    9003}) {
        std::wstring s = Text(id);
        bool takesText = id == 20 || id == 21 || id == 23 || id == 25 || id == 26 || id == 28;
        EXPECT_EQ(takesText ? 1u : 0u, Count(s, L"%")) << id;
        EXPECT_EQ(takesText ? 1u : 0u, Count(s, L"%s")) << id;
        EXPECT_EQ(std::wstring::npos, s.find_first_of(L"{}\r")) << id;
    }
    ASSERT_EQ(932u, GetACP()) << "the Japanese texts need the Japanese ANSI code page";
    const char* name = "Kestrix \x83\x68\x83\x89\x83\x43\x83\x6f";  // "Kestrix ドライバ" in code page 932
    struct Case {
        UINT id;
        std::wstring expected;
    } cases[] = {
        {IDS_SETUP_NEED_BROWSER,
         L"Please install Internet Explorer version 3 or above before running Web Download.\n"
         L"A suitable version of Internet Explorer is included on your Kestrix ドライバ CD."},
        {IDS_UNINSTALL_CONFIRM_DRIVER, L"'Kestrix ドライバ'" + Text(IDS_UNINSTALL_CONFIRM_DRIVER).substr(4)},
        {IDS_UNINSTALL_IN_PROGRESS, L"'Kestrix ドライバ'ドライバをアンインストールしています ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Ansi(c.expected), FormatA(c.id, name));
    }
    EXPECT_EQ(L"'%s'", Text(IDS_UNINSTALL_CONFIRM_DRIVER).substr(0, 4));
}

// 25 and 26 are the removal title 23 with ".lnk" and with "shortcut to" after
// it, so a formatted name gives the formatted title plus the suffix.
TEST(SetupStrings, RemovalShortcutIsTheRemovalTitlePlusASuffix)
{
    ASSERT_EQ(932u, GetACP());
    for (const char* name : {"Kestrix Tools", "\x83\x68\x83\x89\x83\x43\x83\x6f", ""}) {
        std::string title = FormatA(IDS_UNINSTALL_REMOVAL_OF, name);
        EXPECT_EQ(title + ".lnk", FormatA(IDS_SHORTCUT_REMOVAL, name));
        EXPECT_EQ(title + Ansi(L"へのショートカット"), FormatA(IDS_SHORTCUT_REMOVAL_DESC, name));
    }
    EXPECT_EQ(Text(IDS_UNINSTALL_REMOVAL_OF) + L".lnk", Text(IDS_SHORTCUT_REMOVAL));
    EXPECT_EQ(Text(IDS_UNINSTALL_REMOVAL_OF) + L"へのショートカット", Text(IDS_SHORTCUT_REMOVAL_DESC));
}

// ---------------------------------------------------------------------------
// The migration dialog

TEST(MigrationDialog, TemplateAsTheSetUpProgramLoadsIt)
{
    // Its form, styles, size and font stand in tests/test_templates.cpp.
    auto t = qorrcja::LibraryDialog(IDD_MIGRATION);
    EXPECT_EQ(Text(IDS_SUITE_NAME), t.caption);  // the suite's name
    ASSERT_EQ(5u, t.controls.size());
    struct Case {
        DWORD id;
        DWORD style;  // beyond WS_CHILD | WS_VISIBLE
        WORD windowClass;
    } cases[] = {
        {IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, qorrcja::kButton},
        {IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, qorrcja::kButton},
        {0xFFFF, SS_LEFT | WS_GROUP, qorrcja::kStatic},
        {0xFFFF, SS_LEFT | WS_GROUP, qorrcja::kStatic},
        {0xFFFF, SS_LEFT | WS_GROUP, qorrcja::kStatic},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const auto& control = t.controls[i];
        EXPECT_EQ(cases[i].id, control.id);
        EXPECT_EQ(WS_CHILD | WS_VISIBLE | cases[i].style, control.style) << i << std::hex << " " << control.style;
        EXPECT_EQ(0u, control.exStyle);
        EXPECT_EQ(qorrcja::Ordinal(cases[i].windowClass), control.windowClass);
    }
    // Two line feeds in a row before the second paragraph, none elsewhere.
    EXPECT_EQ(2u, Count(t.controls[3].text.text, L"\n"));
    EXPECT_EQ(1u, Count(t.controls[3].text.text, L"\n\n"));
    EXPECT_EQ(0u, Count(t.controls[2].text.text, L"\n") + Count(t.controls[4].text.text, L"\n"));
}

std::vector<int> g_commands;

INT_PTR CALLBACK RecordCommands(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND) {
        g_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The program learns the answer from the button's command: Yes is 1, No is 2,
// and Enter, Esc, the close box and the mnemonics lead to the same two.
TEST(MigrationDialog, AnswersArriveAsTheCommandsOfOkAndCancel)
{
    qorrcja::InitCommonControlsOnce();
    auto raw = qorrcja::RawResource(qorrcja::Library(), RT_DIALOG, IDD_MIGRATION, qorrcja::kJapanese);
    ASSERT_TRUE(raw.has_value());
    HWND dialog = CreateDialogIndirectParamW(qorrcja::Library(), reinterpret_cast<LPCDLGTEMPLATEW>(raw->data()), nullptr,
                                             RecordCommands, 0);
    ASSERT_NE(nullptr, dialog) << GetLastError();
    qorrcja::PumpMessages();

    EXPECT_EQ(L"はい(&Y)", qorrcja::Control(dialog, IDOK).text);
    EXPECT_EQ(L"いいえ(&N)", qorrcja::Control(dialog, IDCANCEL).text);
    EXPECT_EQ(MAKELRESULT(IDOK, DC_HASDEFID), SendMessageW(dialog, DM_GETDEFID, 0, 0));
    // Tab order: Yes, No, and round again; the texts take no focus.
    HWND yes = GetDlgItem(dialog, IDOK), no = GetDlgItem(dialog, IDCANCEL);
    EXPECT_EQ(no, GetNextDlgTabItem(dialog, yes, FALSE));
    EXPECT_EQ(yes, GetNextDlgTabItem(dialog, no, FALSE));

    ShowWindow(dialog, SW_SHOW);
    qorrcja::PumpMessages();
    struct Case {
        const char* what;
        HWND focus;
        UINT message;
        WPARAM key;
        int command;
    } cases[] = {
        {"Enter", yes, WM_KEYDOWN, VK_RETURN, IDOK},
        {"Esc", yes, WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"mnemonic Y", no, WM_CHAR, 'y', IDOK},
        {"mnemonic N", yes, WM_CHAR, 'n', IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_commands.clear();
        SetFocus(c.focus);
        ASSERT_EQ(c.focus, GetFocus());
        MSG msg{c.focus, c.message, c.key, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(dialog, &msg));
        qorrcja::PumpMessages();
        ASSERT_FALSE(g_commands.empty());
        EXPECT_EQ(c.command, g_commands.back());
    }
    g_commands.clear();
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    qorrcja::PumpMessages();
    ASSERT_FALSE(g_commands.empty());
    EXPECT_EQ(IDCANCEL, g_commands.back());
    DestroyWindow(dialog);
    qorrcja::PumpMessages();
}

}  // namespace
