// A display component that shows the LCD page, as the suite's components
// use the resource library:
//
//   lcd_component.exe [--library FILE] [--expect-tag TAG]
//
// It loads the library by file name (default qorrcja_.dll, found next to the
// program), reads the library's tag as string IDS_RESOURCE_VERSION and as
// ResourceVersion of the version block, and compares it with the tag it was
// built for, ZETDISPLAYCOMRES_VERSION_TAG (or TAG).
// A missing tag is reported with ZetDisplayComResLoadError kind 1, another
// tag with kind 2, and the component stops. Otherwise it creates a property
// sheet with the LCD page (IDD_LCD_PAGE), fills it as the fill map says (the
// output-mode combo box with labels IDS_LCD_OUTPUT_LCD_OFF to
// IDS_LCD_OUTPUT_LCD_ONLY, the page's picture with a bitmap; FillDialog of
// components/fill_map.h), marks the page changed and asks, as on
// leaving the page with unapplied changes, with string IDS_LCD_UNAPPLIED in
// which the tab-name token is replaced by the page's tab label. Every number
// comes from the library's public header.
//
// Every step is written to standard output as one UTF-8 line, "what: value",
// with "missing" for whatever the library does not give. Exit status: 0 the
// page was shown and the question asked; 1 no tag (reported); 2 another tag
// (reported); 3 the library did not load; 4 the page could not be created;
// 5 the page was shown but a text or picture was missing.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "components/fill_map.h"
#include "components/hosting.h"
#include "components/module_resources.h"
#include "components/stand_in.h"
#include "text/code_page.h"
#include "zetdisplaycomres.h"

namespace {

using qorrcja::Say;

// A tag as the ANSI functions give it (the components run with code page
// 932), shown as text; bytes that are no code page 932 text show as "?".
std::wstring Widen(const std::string& s)
{
    return qorrcja::FromCodePage932(s).value_or(L"?");
}

// A string of the library, or nothing when it is absent.
bool Text(HMODULE lib, UINT id, std::wstring* out)
{
    auto text = qorrcja::LoadText(lib, id);
    if (!text)
        return false;
    *out = *text;
    return true;
}

std::wstring Shown(bool found, const std::wstring& text)
{
    return found ? L"\"" + text + L"\"" : L"missing";
}

// ResourceVersion of the version block.
bool VersionBlockTag(HMODULE lib, std::wstring* out)
{
    wchar_t path[MAX_PATH + 1] = {};
    if (GetModuleFileNameW(lib, path, MAX_PATH) == 0)
        return false;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0)
        return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data()))
        return false;
    // The string table of the block's first translation, as VerQueryValue
    // finds the first node of a name.
    WORD* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) || translation == nullptr || length < 4)
        return false;
    wchar_t query[64];
    wsprintfW(query, L"\\StringFileInfo\\%04X%04X\\ResourceVersion", translation[0], translation[1]);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length) || value == nullptr)
        return false;
    out->assign(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length);
    return true;
}

// Replaces every occurrence of "{name}" in text with value.
std::wstring ReplaceToken(std::wstring text, const std::wstring& name, const std::wstring& value)
{
    const std::wstring token = L"{" + name + L"}";
    for (size_t at = text.find(token); at != std::wstring::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

struct Page {
    HMODULE lib = nullptr;
    bool complete = true;  // every text and picture the page asked for was there
};

// The page is filled as the fill map says (the output modes and the
// picture); each text and picture it asks for is reported first.
INT_PTR CALLBACK LcdPageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    // The picture again once the sheet has set the page up and its colour is
    // known.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        auto* shown = reinterpret_cast<Page*>(GetWindowLongPtrW(page, GWLP_USERDATA));
        if (shown != nullptr)
            qorrcja::SetPagePictures(page, shown->lib, IDD_LCD_PAGE);
        return FALSE;
    }
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* state = reinterpret_cast<Page*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
    SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    if (GetDlgItem(page, IDC_OUTPUT_MODE) == nullptr) {
        Say(L"output-mode box: missing");
        state->complete = false;
    }
    for (const qorrcja::FillEntry& entry : qorrcja::FillEntries(IDD_LCD_PAGE)) {
        for (UINT id : entry.strings) {
            std::wstring label;
            bool found = Text(state->lib, id, &label);
            Say(L"label " + std::to_wstring(id) + L": " + Shown(found, label));
            if (!found)
                state->complete = false;
        }
    }
    qorrcja::FillDialog(page, state->lib, IDD_LCD_PAGE);

    for (const qorrcja::FillPicture& picture : qorrcja::FillPictures()) {
        if (picture.dialog != IDD_LCD_PAGE)
            continue;
        HANDLE shown = reinterpret_cast<HANDLE>(
            SendDlgItemMessageW(page, picture.control, STM_GETIMAGE, picture.type, 0));
        BITMAP info{};
        if (shown != nullptr && GetObjectW(shown, sizeof info, &info) == sizeof info) {
            Say(L"picture " + std::to_wstring(picture.image) + L": " + std::to_wstring(info.bmWidth) + L" x " +
                std::to_wstring(info.bmHeight));
        } else {
            Say(L"picture " + std::to_wstring(picture.image) + L": missing");
            state->complete = false;
        }
    }
    return TRUE;
}

int ShowLcdPage(HMODULE lib)
{
    Page state;
    state.lib = lib;
    std::wstring suite;
    bool haveSuite = Text(lib, IDS_SUITE_NAME, &suite);
    const wchar_t* caption = haveSuite ? suite.c_str() : L"";
    HWND sheet = nullptr;
    WORD failed = IDD_LCD_PAGE;
    if (FindResourceW(lib, MAKEINTRESOURCEW(IDD_LCD_PAGE), RT_DIALOG) != nullptr)
        sheet = qorrcja::OpenPropertySheet(lib, {{IDD_LCD_PAGE, LcdPageProc, reinterpret_cast<LPARAM>(&state)}},
                                           caption, nullptr, &failed);
    if (sheet == nullptr) {
        Say(L"page " + std::to_wstring(IDD_LCD_PAGE) + (failed != 0 ? L": missing" : L": not created"));
        return 4;
    }
    qorrcja::PumpMessages();
    HWND pageWindow = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    std::wstring label = qorrcja::TabLabel(sheet);
    Say(L"page " + std::to_wstring(IDD_LCD_PAGE) + L": tab \"" + label + L"\"");

    HWND combo = GetDlgItem(pageWindow, IDC_OUTPUT_MODE);
    std::vector<std::wstring> modes;
    if (combo != nullptr)
        modes = qorrcja::ShownItems(qorrcja::InProcess(), combo);
    for (size_t i = 0; i < modes.size(); ++i)
        Say(L"output mode " + std::to_wstring(i + 1) + L": \"" + modes[i] + L"\"");

    // The user changes a setting and then leaves the page.
    SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(pageWindow), 0);
    std::wstring name, prompt;
    bool haveName = Text(lib, IDS_TOKEN_KXLCD_TAB, &name);
    bool havePrompt = Text(lib, IDS_LCD_UNAPPLIED, &prompt);
    Say(L"token " + std::to_wstring(IDS_TOKEN_KXLCD_TAB) + L": " + Shown(haveName, name));
    int status = state.complete ? 0 : 5;
    if (haveName && havePrompt) {
        std::wstring question = ReplaceToken(prompt, name, label);
        Say(L"question " + std::to_wstring(IDS_LCD_UNAPPLIED) + L": \"" + question + L"\"");
        int answer = MessageBoxW(sheet, question.c_str(), caption, MB_OKCANCEL | MB_ICONQUESTION);
        Say(std::wstring(L"answer: ") + (answer == IDOK ? L"OK" : answer == IDCANCEL ? L"Cancel" : L"none"));
    } else {
        Say(L"question " + std::to_wstring(IDS_LCD_UNAPPLIED) + L": missing");
        status = 5;
    }
    DestroyWindow(sheet);
    qorrcja::PumpMessages();
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring file;
    std::string expected = ZETDISPLAYCOMRES_VERSION_TAG;
    bool read = qorrcja::ReadOptions(argc, argv, L"usage: lcd_component [--library FILE] [--expect-tag TAG]", &file,
                                     [&](const std::wstring& option, const wchar_t* value) {
                                         if (option != L"--expect-tag")
                                             return false;
                                         // The tag as the ANSI functions compare it; a tag
                                         // that code page 932 cannot hold matches none.
                                         expected = qorrcja::ToCodePage932(value).value_or("?");
                                         return true;
                                     });
    if (!read)
        return 64;

    HMODULE lib = qorrcja::LoadNamedLibrary(file);
    if (lib == nullptr)
        return 3;
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(lib, path, MAX_PATH);
    Say(L"library: " + std::wstring(path));

    char tagBuffer[256] = {};
    int tagLength = LoadStringA(lib, IDS_RESOURCE_VERSION, tagBuffer, sizeof tagBuffer);
    std::string tag(tagBuffer, tagLength > 0 ? tagLength : 0);
    std::wstring blockTag;
    bool haveBlockTag = VersionBlockTag(lib, &blockTag);
    Say(L"tag " + std::to_wstring(IDS_RESOURCE_VERSION) + L": " + Shown(tagLength > 0, Widen(tag)));
    Say(L"tag ResourceVersion: " + Shown(haveBlockTag, blockTag));

    // Through void*: a FARPROC is not the export's type.
    auto report = reinterpret_cast<decltype(&ZetDisplayComResLoadError)>(
        reinterpret_cast<void*>(GetProcAddress(lib, "ZetDisplayComResLoadError")));
    int status = 0;
    if (tagLength <= 0 || tag != expected) {
        int kind = tagLength <= 0 ? ComResErrNoVersion : ComResErrBadVersion;
        Say(L"reported: kind " + std::to_wstring(kind) + L", requested \"" + Widen(expected) + L"\"");
        if (report != nullptr)
            report(lib, GetModuleHandleW(nullptr), "Kestrix Tools", kind, expected.c_str(), tag.c_str());
        else
            Say(L"reporter: missing");
        status = kind;
    } else {
        status = ShowLcdPage(lib);
    }
    FreeLibrary(lib);
    Say(L"status: " + std::to_wstring(status));
    return status;
}
