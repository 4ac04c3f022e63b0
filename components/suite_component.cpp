// A display component that shows every page and dialog the suite's
// components fill at run time, filled as they fill them:
//
//   suite_component.exe [--library FILE] [--seconds N] [--only ID]
//
// It loads the library by file name (default qorrcja_.dll, found next to the
// program) and checks its tag, string IDS_RESOURCE_VERSION, against
// ZETDISPLAYCOMRES_VERSION_TAG. It then opens one property sheet with every
// page template of the fill map, in the map's order, and creates every other
// template of the map modelessly over the sheet, all by number through the
// library's instance handle; each is filled in its WM_INITDIALOG with the
// library's strings and pictures (FillDialog). Each
// page is made current once, so that every page window exists. Every filled
// window carries the window property "qorrcja.template", its template
// number, and the sheet carries "qorrcja.ready" once everything is filled,
// so that a watcher in another process can read them. The component stays
// until the sheet is closed (or N seconds, default 120, have passed). With
// --only it shows template ID alone (a page in a sheet of its own).
//
// Every step is written to standard output as one UTF-8 line. Exit status:
// 0 everything was shown; 2 another tag or none; 3 the library did not load;
// 4 a page or dialog could not be created.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "components/fill_map.h"
#include "components/hosting.h"
#include "reader/dialog_template.h"
#include "components/module_resources.h"
#include "components/stand_in.h"
#include "zetdisplaycomres.h"

namespace {

const wchar_t kTemplateProperty[] = L"qorrcja.template";
const wchar_t kReadyProperty[] = L"qorrcja.ready";

HMODULE g_library = nullptr;
WORD g_only = 0;

using qorrcja::Say;

// Every template the map fills, in map order, each once.
std::vector<WORD> FilledTemplates()
{
    std::vector<WORD> ids;
    auto add = [&ids](WORD id) {
        for (WORD known : ids) {
            if (known == id)
                return;
        }
        ids.push_back(id);
    };
    for (const qorrcja::FillEntry& entry : qorrcja::FillMap())
        add(entry.dialog);
    for (const qorrcja::FillHeadings& headings : qorrcja::FillHeadingsMap())
        add(headings.dialog);
    for (const qorrcja::FillPicture& picture : qorrcja::FillPictures())
        add(picture.dialog);
    return ids;
}

bool IsPage(WORD id)
{
    auto bytes = qorrcja::RawResource(g_library, RT_DIALOG, id);
    return bytes && qorrcja::IsPage(qorrcja::ParseDialog(*bytes).value());
}

void Filled(HWND window, WORD id)
{
    qorrcja::FillDialog(window, g_library, id);
    SetPropW(window, kTemplateProperty, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(id)));
    Say(L"filled " + std::to_wstring(id));
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    // The pictures again once the sheet has set the page up and its colour
    // is known.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        qorrcja::SetPagePictures(page, g_library,
                                 static_cast<WORD>(reinterpret_cast<ULONG_PTR>(GetPropW(page, kTemplateProperty))));
        return FALSE;
    }
    if (message != WM_INITDIALOG)
        return FALSE;
    Filled(page, static_cast<WORD>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam));
    return TRUE;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        Filled(dialog, static_cast<WORD>(lParam));
        return TRUE;
    }
    // The dialogs stay until the component ends, whatever is pressed.
    return message == WM_COMMAND || message == WM_CLOSE;
}

int ShowAll(DWORD seconds)
{
    std::vector<WORD> pages, dialogs;
    for (WORD id : FilledTemplates()) {
        if (g_only == 0 || id == g_only)
            (IsPage(id) ? pages : dialogs).push_back(id);
    }

    HWND sheet = nullptr;
    if (!pages.empty()) {
        std::vector<qorrcja::SheetPage> sheetPages;
        for (WORD id : pages)
            sheetPages.push_back({id, PageProc, id});
        std::wstring suite;
        if (auto name = qorrcja::LoadText(g_library, IDS_SUITE_NAME))
            suite = *name;
        WORD failed = 0;
        sheet = qorrcja::OpenPropertySheet(g_library, sheetPages, suite.c_str(), nullptr, &failed);
        if (sheet == nullptr) {
            Say(failed != 0 ? L"page " + std::to_wstring(failed) + L": not created" : L"sheet: not created");
            return 4;
        }
    }
    // A sheet creates a page when it first becomes current.
    for (size_t i = pages.size(); i-- > 0;) {
        SendMessageW(sheet, PSM_SETCURSEL, i, 0);
        qorrcja::PumpMessages();
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_INDEXTOHWND, i, 0));
        Say(L"page " + std::to_wstring(pages[i]) + (page != nullptr ? L": shown" : L": not created"));
        if (page == nullptr)
            return 4;
    }

    std::vector<HWND> shown;
    int status = 0;
    for (WORD id : dialogs) {
        HWND dialog = CreateDialogParamW(g_library, MAKEINTRESOURCEW(id), sheet, DialogProc, id);
        Say(L"dialog " + std::to_wstring(id) + (dialog != nullptr ? L": shown" : L": not created"));
        if (dialog == nullptr) {
            status = 4;
            continue;
        }
        ShowWindow(dialog, SW_SHOWNOACTIVATE);
        shown.push_back(dialog);
    }
    qorrcja::PumpMessages();
    if (sheet != nullptr)
        SetPropW(sheet, kReadyProperty, reinterpret_cast<HANDLE>(1));
    Say(L"ready");

    // Without a sheet (only dialogs shown) the component waits out its time.
    DWORD deadline = GetTickCount() + seconds * 1000;
    while ((sheet == nullptr || SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) &&
           static_cast<LONG>(GetTickCount() - deadline) < 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        qorrcja::PumpMessages();
    }
    Say(L"closed");
    for (HWND dialog : shown)
        DestroyWindow(dialog);
    if (sheet != nullptr) {
        RemovePropW(sheet, kReadyProperty);
        DestroyWindow(sheet);
    }
    qorrcja::PumpMessages();
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring file;
    DWORD seconds = 120;
    bool read = qorrcja::ReadOptions(argc, argv, L"usage: suite_component [--library FILE] [--seconds N] [--only ID]",
                                     &file, [&](const std::wstring& option, const wchar_t* value) {
                                         if (option == L"--seconds")
                                             seconds = static_cast<DWORD>(_wtoi(value));
                                         else if (option == L"--only")
                                             g_only = static_cast<WORD>(_wtoi(value));
                                         else
                                             return false;
                                         return true;
                                     });
    if (!read)
        return 64;
    g_library = qorrcja::LoadNamedLibrary(file);
    if (g_library == nullptr)
        return 3;
    auto tag = qorrcja::LoadText(g_library, IDS_RESOURCE_VERSION);
    Say(L"tag " + std::to_wstring(IDS_RESOURCE_VERSION) + L": " + (tag ? L"\"" + *tag + L"\"" : L"missing"));
    int status = 2;
    if (tag && *tag == qorrcja::Wide(ZETDISPLAYCOMRES_VERSION_TAG))
        status = ShowAll(seconds);
    FreeLibrary(g_library);
    Say(L"status: " + std::to_wstring(status));
    return status;
}
