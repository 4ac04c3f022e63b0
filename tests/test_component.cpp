// One request end to end: a display component (lcd_component.exe) loads the
// library by file name, checks its tag, and either reports another tag or
// shows the LCD page and asks about unapplied changes. The test runs it as a
// separate process and reads its windows from outside, as a user sees them,
// answering every message box with its first button.
#include "reader/dialog_template.h"
#include "reader/hosting.h"
#include "support/expected_string.h"
#include "support/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct SeenBox {
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;
    bool hasIcon = false;
    HWND owner = nullptr;
};

// The component's property sheet as it stood when its first box appeared.
struct SeenSheet {
    HWND window = nullptr;
    bool hasPage = false;
    std::vector<std::wstring> outputModes;
    bool hasPicture = false;
};

struct ComponentRun {
    DWORD exitCode = 0;
    bool finished = false;
    std::string transcript;
    std::vector<SeenBox> boxes;
    std::optional<SeenSheet> sheet;
};

// Window text through WM_GETTEXT, which Windows carries across processes.
std::wstring TextOf(HWND hwnd)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::vector<wchar_t> text(length + 2, L'\0');
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &ignored);
    return text.data();
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

struct Search {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindowOf(HWND hwnd, LPARAM param)
{
    auto* s = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == s->pid)
        s->found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD pid)
{
    Search search{pid, {}};
    EnumWindows(CollectWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

bool IsMessageBox(HWND hwnd)
{
    HWND text = GetDlgItem(hwnd, 0xFFFF);
    return qt::ClassOf(hwnd) == L"#32770" && text != nullptr && lstrcmpiW(qt::ClassOf(text).c_str(), L"Static") == 0;
}

SeenBox ReadBox(HWND box)
{
    SeenBox seen;
    seen.caption = TextOf(box);
    seen.text = TextOf(GetDlgItem(box, 0xFFFF));
    seen.owner = GetWindow(box, GW_OWNER);
    for (HWND child : ChildrenOf(box)) {
        std::wstring cls = qt::ClassOf(child);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0)
            seen.buttons.push_back(TextOf(child));
        else if (lstrcmpiW(cls.c_str(), L"Static") == 0 &&
                 (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            seen.hasIcon = seen.hasIcon || Ask(child, STM_GETICON) != 0;
    }
    return seen;
}

std::optional<SeenSheet> ReadSheet(HWND sheet)
{
    HWND tab = FindWindowExW(sheet, nullptr, L"SysTabControl32", nullptr);
    if (qt::ClassOf(sheet) != L"#32770" || tab == nullptr)
        return std::nullopt;
    SeenSheet seen;
    seen.window = sheet;
    HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr);
    seen.hasPage = page != nullptr;
    if (page == nullptr)
        return seen;
    HWND combo = GetDlgItem(page, 1148);
    int count = combo != nullptr ? static_cast<int>(Ask(combo, CB_GETCOUNT)) : 0;
    for (int i = 0; i < count; ++i) {
        std::vector<wchar_t> item(Ask(combo, CB_GETLBTEXTLEN, i) + 2, L'\0');
        Ask(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        seen.outputModes.push_back(item.data());
    }
    seen.hasPicture = Ask(GetDlgItem(page, 1121), STM_GETIMAGE, IMAGE_BITMAP) != 0;
    return seen;
}

// Runs the component with arguments, its output going to a file, and plays
// the user until it ends.
ComponentRun RunComponent(const std::wstring& arguments)
{
    ComponentRun run;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring log = std::wstring(temp) + L"lcd_component_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << qt::Utf8(log);
        return run;
    }
    std::wstring program = qt::BuildPath(L"lcd_component.exe");
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(out);
    if (!started) {
        ADD_FAILURE() << "cannot start the component: " << GetLastError();
        return run;
    }

    std::set<HWND> answered;
    std::optional<SeenSheet> lastSheet;
    DWORD deadline = GetTickCount() + 60000;
    while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) {
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
            ADD_FAILURE() << "the component did not finish";
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, 5000);
            break;
        }
        std::vector<HWND> windows = TopLevelWindowsOf(process.dwProcessId);
        // The sheet first, so that the page behind a box is read as it was
        // filled before the question.
        for (HWND hwnd : windows) {
            if (IsWindowVisible(hwnd) && !IsMessageBox(hwnd)) {
                if (auto sheet = ReadSheet(hwnd))
                    lastSheet = sheet;
            }
        }
        for (HWND hwnd : windows) {
            if (answered.count(hwnd) || !IsWindowVisible(hwnd) || !IsMessageBox(hwnd))
                continue;
            if (!run.sheet)
                run.sheet = lastSheet;
            run.boxes.push_back(ReadBox(hwnd));
            answered.insert(hwnd);
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    if (!run.sheet)
        run.sheet = lastSheet;
    run.finished = GetExitCodeProcess(process.hProcess, &run.exitCode) && run.exitCode != STILL_ACTIVE;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    HANDLE in = CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
            run.transcript.append(buffer, got);
        CloseHandle(in);
    }
    DeleteFileW(log.c_str());
    return run;
}

std::wstring Stored(UINT id)
{
    return qt::ExpectedString(id);
}

std::wstring Replace(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    size_t at = text.find(from);
    if (at != std::wstring::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(Component, ShowsTheLcdPageAndAsksWithItsTabLabel)
{
    ASSERT_NE(qt::Library(), nullptr);
    ComponentRun run = RunComponent(L"");
    SCOPED_TRACE(run.transcript);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    // The page as filled: the four output modes (the box sorts them) and a picture.
    ASSERT_TRUE(run.sheet.has_value()) << "no property sheet was shown";
    EXPECT_TRUE(run.sheet->hasPage);
    std::vector<std::wstring> expected{Stored(1100), Stored(1101), Stored(1102), Stored(1103)};
    std::vector<std::wstring> shown = run.sheet->outputModes;
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(run.sheet->hasPicture);

    // One question, owned by the sheet: string 4001 with the tab label, which
    // is the template's caption, in place of the token.
    ASSERT_EQ(run.boxes.size(), 1u);
    const SeenBox& box = run.boxes[0];
    std::wstring label = qt::LibraryDialog(164).caption;
    std::wstring question = Replace(Stored(4001), L"{" + Stored(30010) + L"}", label);
    EXPECT_EQ(qt::Utf8(box.text), qt::Utf8(question));
    EXPECT_EQ(box.text.find(L'{'), std::wstring::npos);
    EXPECT_EQ(box.text.rfind(qt::Wide(u8"LCD ﾍﾟｰｼﾞが変更されましたが、"), 0), 0u) << qt::Utf8(box.text);
    EXPECT_EQ(box.caption, Stored(500));
    EXPECT_EQ(box.owner, run.sheet->window);
    EXPECT_EQ(box.buttons.size(), 2u);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_NE(run.transcript.find("answer: OK"), std::string::npos);
}

TEST(Component, ReportsAnotherTagAndShowsNoPage)
{
    ASSERT_NE(qt::Library(), nullptr);
    ASSERT_EQ(GetACP(), 932u) << "the reporter's Japanese texts need code page 932";
    ComponentRun run = RunComponent(L"--expect-tag Base3.1Res9");
    SCOPED_TRACE(run.transcript);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_FALSE(run.sheet.has_value());

    // Texts 101 and 102 of the library, the library's path, the found tag
    // before the requested one, and the component's path.
    ASSERT_EQ(run.boxes.size(), 1u);
    const SeenBox& box = run.boxes[0];
    std::wstring line = Replace(Replace(Stored(102), L"%s", L"Base3.2Res1"), L"%s", L"Base3.1Res9");
    std::wstring expected = Stored(101) + L"\n" + qt::BuildPath(L"qorrcja_.dll") + L"\n\n" + line + L"\n" +
                            qt::BuildPath(L"lcd_component.exe");
    EXPECT_EQ(qt::Utf8(box.text), qt::Utf8(expected));
    EXPECT_EQ(box.caption, L"Kestrix Tools");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.buttons.size(), 1u);
    EXPECT_FALSE(box.hasIcon);
}

}  // namespace
