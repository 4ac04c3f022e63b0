// One request end to end: a display component (lcd_component.exe) loads the
// library by file name, checks its tag, and either reports another tag or
// shows the LCD page and asks about unapplied changes. The test runs it as a
// separate process and reads its windows from outside, as a user sees them,
// answering every message box with its first button. A second component
// (suite_component.exe) shows every page and dialog of the fill map, filled
// as the components fill them, and the test reads every filled control back.
#include "components/control_reader.h"
#include "components/fill_map.h"
#include "components/hosting.h"
#include "components/message_box.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/strings.h"
#include "support/filled_lists.h"
#include "support/library.h"
#include "support/shown_order.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using qorrcja::Named;
using qorrcja::Text;
using qorrcja::Utf8;
using qorrcja::ReplaceFirst;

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
    std::vector<qorrcja::MessageBoxContents> boxes;
    std::optional<SeenSheet> sheet;
};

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

bool IsMessageBox(HWND hwnd)
{
    HWND text = GetDlgItem(hwnd, 0xFFFF);
    return qorrcja::ClassOf(hwnd) == L"#32770" && text != nullptr && lstrcmpiW(qorrcja::ClassOf(text).c_str(), L"Static") == 0;
}

// The component's windows are another process's: they are read through
// a RemoteReader of its process.
std::optional<SeenSheet> ReadSheet(const qorrcja::RemoteReader& remote, HWND sheet)
{
    HWND tab = FindWindowExW(sheet, nullptr, L"SysTabControl32", nullptr);
    if (qorrcja::ClassOf(sheet) != L"#32770" || tab == nullptr)
        return std::nullopt;
    SeenSheet seen;
    seen.window = sheet;
    HWND page = FindWindowExW(sheet, nullptr, L"#32770", nullptr);
    seen.hasPage = page != nullptr;
    if (page == nullptr)
        return seen;
    HWND combo = GetDlgItem(page, IDC_OUTPUT_MODE);
    if (combo != nullptr)
        seen.outputModes = qorrcja::ShownItems(remote, combo);
    seen.hasPicture = remote.Send(GetDlgItem(page, IDC_PAGE_PICTURE), STM_GETIMAGE, IMAGE_BITMAP) != 0;
    return seen;
}

// A component started with its output going to a file.
struct Launched {
    PROCESS_INFORMATION process{};
    std::wstring log;
    bool started = false;
};

Launched Launch(const std::wstring& name, const std::wstring& arguments)
{
    Launched launched;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    launched.log = std::wstring(temp) + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(launched.log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << qorrcja::Utf8(launched.log);
        return launched;
    }
    std::wstring program = qorrcja::BuildPath(name + L".exe");
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    launched.started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &launched.process);
    CloseHandle(out);
    if (!launched.started)
        ADD_FAILURE() << "cannot start " << qorrcja::Utf8(name) << ": " << GetLastError();
    return launched;
}

// What the component wrote; the file is removed.
std::string Transcript(const std::wstring& log)
{
    std::string transcript;
    HANDLE in = CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
            transcript.append(buffer, got);
        CloseHandle(in);
    }
    DeleteFileW(log.c_str());
    return transcript;
}

// Runs the component with arguments, its output going to a file, and plays
// the user until it ends.
ComponentRun RunComponent(const std::wstring& arguments)
{
    ComponentRun run;
    Launched launched = Launch(L"lcd_component", arguments);
    if (!launched.started)
        return run;
    PROCESS_INFORMATION& process = launched.process;
    std::set<HWND> answered;
    std::optional<SeenSheet> lastSheet;
    DWORD deadline = GetTickCount() + 60000;
    {
        qorrcja::RemoteReader remote(process.hProcess);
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
                    if (auto sheet = ReadSheet(remote, hwnd))
                        lastSheet = sheet;
                }
            }
            for (HWND hwnd : windows) {
                if (answered.count(hwnd) || !IsWindowVisible(hwnd) || !IsMessageBox(hwnd))
                    continue;
                if (!run.sheet)
                    run.sheet = lastSheet;
                run.boxes.push_back(qorrcja::ReadMessageBox(remote, hwnd));
                answered.insert(hwnd);
                PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
        }
    }
    if (!run.sheet)
        run.sheet = lastSheet;
    run.finished = GetExitCodeProcess(process.hProcess, &run.exitCode) && run.exitCode != STILL_ACTIVE;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.transcript = Transcript(launched.log);
    return run;
}

TEST(Component, ShowsTheLcdPageAndAsksWithItsTabLabel)
{
    ASSERT_NE(nullptr, qorrcja::Library());
    ComponentRun run = RunComponent(L"");
    SCOPED_TRACE(run.transcript);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(0u, run.exitCode);

    // The page as filled: the four output modes (the box sorts them) and a picture.
    ASSERT_TRUE(run.sheet.has_value()) << "no property sheet was shown";
    EXPECT_TRUE(run.sheet->hasPage);
    std::vector<std::wstring> expected{Text(IDS_LCD_OUTPUT_LCD_OFF), Text(IDS_LCD_OUTPUT_DUPLICATED),
                                       Text(IDS_LCD_OUTPUT_SEPARATE), Text(IDS_LCD_OUTPUT_LCD_ONLY)};
    std::vector<std::wstring> shown = run.sheet->outputModes;
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(expected, shown);
    EXPECT_TRUE(run.sheet->hasPicture);

    // One question, owned by the sheet: the unapplied-changes string with the
    // tab label, which is the template's caption, in place of the token.
    ASSERT_EQ(1u, run.boxes.size());
    const qorrcja::MessageBoxContents& box = run.boxes[0];
    std::wstring label = qorrcja::LibraryDialog(IDD_LCD_PAGE).caption;
    std::wstring question = ReplaceFirst(Text(IDS_LCD_UNAPPLIED), L"{" + Text(IDS_TOKEN_KXLCD_TAB) + L"}", label);
    EXPECT_EQ(qorrcja::Utf8(question), qorrcja::Utf8(box.text));
    EXPECT_EQ(std::wstring::npos, box.text.find(L'{'));
    EXPECT_EQ(0u, box.text.rfind(qorrcja::Wide(u8"LCD ﾍﾟｰｼﾞが変更されましたが、"), 0)) << qorrcja::Utf8(box.text);
    EXPECT_EQ(Text(IDS_SUITE_NAME), box.caption);
    EXPECT_EQ(run.sheet->window, box.owner);
    EXPECT_EQ(2u, box.buttons.size());
    EXPECT_TRUE(box.hasIcon);
    EXPECT_NE(std::string::npos, run.transcript.find("answer: OK"));
}

TEST(Component, ReportsAnotherTagAndShowsNoPage)
{
    ASSERT_NE(nullptr, qorrcja::Library());
    ASSERT_EQ(932u, GetACP()) << "the reporter's Japanese texts need code page 932";
    ComponentRun run = RunComponent(L"--expect-tag Base3.1Res9");
    SCOPED_TRACE(run.transcript);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(2u, run.exitCode);
    EXPECT_FALSE(run.sheet.has_value());

    // Texts 101 and 102 of the library, the library's path, the found tag
    // before the requested one, and the component's path.
    ASSERT_EQ(1u, run.boxes.size());
    const qorrcja::MessageBoxContents& box = run.boxes[0];
    std::wstring line =
        ReplaceFirst(Text(IDS_LOADERR_VERSION_LINE), L"%s", qorrcja::Wide(ZETDISPLAYCOMRES_VERSION_TAG));
    line = ReplaceFirst(line, L"%s", L"Base3.1Res9");
    std::wstring expected = Text(IDS_LOADERR_BAD_VERSION) + L"\n" + qorrcja::BuildPath(L"qorrcja_.dll") + L"\n\n" +
                            line + L"\n" +
                            qorrcja::BuildPath(L"lcd_component.exe");
    EXPECT_EQ(qorrcja::Utf8(expected), qorrcja::Utf8(box.text));
    EXPECT_EQ(L"Kestrix Tools", box.caption);
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_EQ(1u, box.buttons.size());
    EXPECT_FALSE(box.hasIcon);
}

// The suite's pages and dialogs as suite_component fills them, read from
// outside while it shows them.

const wchar_t kTemplateProperty[] = L"qorrcja.template";

struct FindTemplates {
    std::map<WORD, HWND> windows;
};

BOOL CALLBACK NoteTemplate(HWND hwnd, LPARAM param)
{
    auto id = reinterpret_cast<ULONG_PTR>(GetPropW(hwnd, kTemplateProperty));
    if (id != 0)
        reinterpret_cast<FindTemplates*>(param)->windows[static_cast<WORD>(id)] = hwnd;
    return TRUE;
}

// Everything the test reads from the running component.
struct SuiteRun {
    bool ready = false;
    DWORD exitCode = 0;
    bool finished = false;
    std::string transcript;
    std::map<WORD, HWND> windows;                      // template -> its window, while it ran
    std::map<WORD, bool> inSheet;                      // template -> shown as a page of the sheet
    std::vector<std::wstring> tabs;                    // the sheet's tab labels
    std::map<size_t, std::vector<std::wstring>> items;  // map entry -> what its control shows
    std::map<size_t, bool> sorted;                       // map entry -> its control sorts
    std::map<size_t, std::vector<std::wstring>> details;  // list-view entry -> its second column
    std::map<size_t, std::vector<std::wstring>> headings;
    std::map<size_t, bool> pictures;
};

SuiteRun RunSuiteComponent()
{
    SuiteRun run;
    Launched launched = Launch(L"suite_component", L"--seconds 60");
    if (!launched.started)
        return run;
    HANDLE process = launched.process.hProcess;
    HWND sheet = nullptr;
    DWORD deadline = GetTickCount() + 60000;
    while (sheet == nullptr && static_cast<LONG>(GetTickCount() - deadline) < 0 &&
           WaitForSingleObject(process, 20) == WAIT_TIMEOUT) {
        for (HWND hwnd : TopLevelWindowsOf(launched.process.dwProcessId)) {
            if (GetPropW(hwnd, L"qorrcja.ready") != nullptr)
                sheet = hwnd;
        }
    }
    run.ready = sheet != nullptr;
    if (run.ready) {
        FindTemplates found;
        for (HWND hwnd : TopLevelWindowsOf(launched.process.dwProcessId)) {
            NoteTemplate(hwnd, reinterpret_cast<LPARAM>(&found));
            EnumChildWindows(hwnd, NoteTemplate, reinterpret_cast<LPARAM>(&found));
        }
        run.windows = found.windows;
        for (const auto& [id, window] : run.windows)
            run.inSheet[id] = GetAncestor(window, GA_PARENT) == sheet;
        qorrcja::RemoteReader remote(process);
        EXPECT_TRUE(remote.Valid());
        HWND tab = reinterpret_cast<HWND>(remote.Send(sheet, PSM_GETTABCONTROL));
        if (tab != nullptr && remote.Valid())
            run.tabs = qorrcja::TabLabels(remote, tab);
        auto control = [&run](WORD dialog, int id) -> HWND {
            auto window = run.windows.find(dialog);
            return window != run.windows.end() ? GetDlgItem(window->second, id) : nullptr;
        };
        for (size_t i = 0; i < qorrcja::FillMap().size() && remote.Valid(); ++i) {
            const qorrcja::FillEntry& entry = qorrcja::FillMap()[i];
            if (HWND h = control(entry.dialog, entry.control)) {
                run.items[i] = qorrcja::ShownItems(remote, h);
                run.sorted[i] = qorrcja::SortsItems(h);
                if (entry.form == qorrcja::FillForm::ListViewItems)
                    run.details[i] = qorrcja::ShownItems(remote, h, 1);
            }
        }
        for (size_t i = 0; i < qorrcja::FillHeadingsMap().size() && remote.Valid(); ++i) {
            const qorrcja::FillHeadings& headings = qorrcja::FillHeadingsMap()[i];
            if (HWND h = control(headings.dialog, headings.control))
                run.headings[i] = qorrcja::ClassOf(h) == WC_TABCONTROLW ? qorrcja::TabLabels(remote, h)
                                                                        : qorrcja::ColumnHeadings(remote, h);
        }
        for (size_t i = 0; i < qorrcja::FillPictures().size(); ++i) {
            const qorrcja::FillPicture& picture = qorrcja::FillPictures()[i];
            if (HWND h = control(picture.dialog, picture.control)) {
                UINT get = qorrcja::ClassOf(h) == WC_BUTTONW ? BM_GETIMAGE : STM_GETIMAGE;
                run.pictures[i] = remote.Send(h, get, picture.type) != 0;
            }
        }
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
    if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the component did not finish";
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
    }
    run.finished = GetExitCodeProcess(process, &run.exitCode) && run.exitCode != STILL_ACTIVE;
    CloseHandle(launched.process.hThread);
    CloseHandle(process);
    run.transcript = Transcript(launched.log);
    return run;
}

class SuiteComponent : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(nullptr, qorrcja::Library());
        run_ = new SuiteRun(RunSuiteComponent());
    }
    static void TearDownTestSuite()
    {
        delete run_;
        run_ = nullptr;
    }
    static SuiteRun* run_;
};
SuiteRun* SuiteComponent::run_ = nullptr;

TEST_F(SuiteComponent, ShowsEveryPageInOneSheetAndEveryDialogOverIt)
{
    SCOPED_TRACE(run_->transcript);
    ASSERT_TRUE(run_->ready) << "the component never showed its sheet";
    EXPECT_TRUE(run_->finished);
    EXPECT_EQ(0u, run_->exitCode);
    std::vector<std::wstring> captions;
    for (const auto& [id, inSheet] : run_->inSheet) {
        SCOPED_TRACE(testing::Message() << "dialog " << id);
        bool page = qorrcja::IsPage(qorrcja::LibraryDialog(id));
        EXPECT_EQ(page, inSheet);
        if (page)
            captions.push_back(qorrcja::LibraryDialog(id).caption);
    }
    // Every template of the map was filled; the pages are the sheet's tabs.
    for (const qorrcja::FillEntry& entry : qorrcja::FillMap())
        EXPECT_EQ(1u, run_->windows.count(entry.dialog)) << "dialog " << entry.dialog;
    std::vector<std::wstring> tabs = run_->tabs;
    std::sort(captions.begin(), captions.end());
    std::sort(tabs.begin(), tabs.end());
    EXPECT_EQ(captions, tabs);
}

// Every list the components fill shows, read from outside, the strings the
// library's structure gives it (tests/support/filled_lists.h) in the order
// the control shows them: a sorted box as Windows sorts, anything else as
// added. Every value text shows its strings with the samples in place of
// every placeholder.
TEST_F(SuiteComponent, EveryFilledListAndValueArrivesInItsControl)
{
    ASSERT_TRUE(run_->ready) << run_->transcript;
    for (size_t i = 0; i < qorrcja::FillMap().size(); ++i) {
        const qorrcja::FillEntry& entry = qorrcja::FillMap()[i];
        SCOPED_TRACE(Named(entry.dialog, entry.control));
        auto shown = run_->items.find(i);
        ASSERT_NE(run_->items.end(), shown) << "the control is missing";
        for (UINT id : entry.strings)
            EXPECT_TRUE(qorrcja::StoredString(qorrcja::Library(), id).has_value()) << "string " << id << " is absent";

        std::vector<std::wstring> expected;
        if (entry.form == qorrcja::FillForm::Text) {
            expected = qorrcja::FilledTexts(qorrcja::Library(), entry);
            ASSERT_EQ(1u, expected.size());
            for (const wchar_t* placeholder : {L"{", L"%s", L"%d"})
                EXPECT_EQ(std::wstring::npos, expected[0].find(placeholder)) << qorrcja::Utf8(expected[0]);
        } else {
            const qorrcja::ListCase* list = qorrcja::FilledList(entry.dialog, entry.control);
            ASSERT_NE(nullptr, list) << "no expectation for this list";
            expected = qorrcja::ExpectedItems(*list);
            if (run_->sorted[i])
                std::stable_sort(expected.begin(), expected.end(), qorrcja::ShownBefore);
        }
        EXPECT_EQ(Utf8(expected), Utf8(shown->second));
    }
}

// The second column of a list view: each row's value, from the same row of
// the library's tables as its label; a list without values shows none.
TEST_F(SuiteComponent, ListViewRowsShowTheValueOfTheirLabel)
{
    ASSERT_TRUE(run_->ready) << run_->transcript;
    for (size_t i = 0; i < qorrcja::FillMap().size(); ++i) {
        const qorrcja::FillEntry& entry = qorrcja::FillMap()[i];
        if (entry.form != qorrcja::FillForm::ListViewItems)
            continue;
        SCOPED_TRACE(Named(entry.dialog, entry.control));
        const std::vector<std::wstring>& shown = run_->details[i];
        std::vector<std::wstring> expected(run_->items[i].size());
        if (const qorrcja::RowsCase* rows = qorrcja::FilledRow(entry.dialog, entry.control)) {
            expected.clear();
            for (UINT id : rows->values)
                expected.push_back(qorrcja::ExpectedString(id));
        }
        EXPECT_EQ(Utf8(expected), Utf8(shown));
    }
}

TEST_F(SuiteComponent, HeadingsAndTabsArriveInTheirControls)
{
    ASSERT_TRUE(run_->ready) << run_->transcript;
    for (size_t i = 0; i < qorrcja::FillHeadingsMap().size(); ++i) {
        const qorrcja::FillHeadings& headings = qorrcja::FillHeadingsMap()[i];
        SCOPED_TRACE(Named(headings.dialog, headings.control));
        std::vector<std::wstring> expected;
        for (UINT id : headings.strings)
            expected.push_back(qorrcja::ExpectedString(id));
        EXPECT_EQ(Utf8(expected), Utf8(run_->headings[i]));
    }
}

TEST_F(SuiteComponent, EveryPictureControlShowsItsPicture)
{
    ASSERT_TRUE(run_->ready) << run_->transcript;
    for (size_t i = 0; i < qorrcja::FillPictures().size(); ++i) {
        const qorrcja::FillPicture& picture = qorrcja::FillPictures()[i];
        SCOPED_TRACE(Named(picture.dialog, picture.control) + ", image " + std::to_string(picture.image));
        EXPECT_TRUE(run_->pictures[i]);
    }
}

}  // namespace
