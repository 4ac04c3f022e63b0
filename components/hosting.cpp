// Hosting templates as the components do: property sheets, created dialogs,
// the message pump; and created controls as Windows reports them.
#include "components/hosting.h"

#include "reader/dialog_template.h"
#include "components/module_resources.h"

#include <commctrl.h>
#include <prsht.h>

#include <cwchar>
#include <optional>
#include <stdexcept>

namespace qorrcja {

// Opens dialog templates as live windows, from a module's resources or from bytes in memory, and
// reads back what the system made of them. HostedDialog parses the template and hands it either to
// PropertySheetPage, which wraps it in a one-page modeless sheet, or to CreatedDialog, which
// creates it directly. Each of these two owns its window, destroys it in its destructor and pumps
// the thread's messages after both steps, so creation and destruction belong on the same thread.
void InitCommonControlsOnce()
{
    static bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES |
                                                 ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                 ICC_TREEVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Returns once quietMs pass with no new message, or when limitMs is used up. With 50 and 1000, a
// message after 40 ms is handled and a fresh 50 ms wait begins. The limit is tested only between
// rounds, so a slow handler can overrun it. The unsigned subtraction stays right when the tick
// count wraps to zero.
void PumpUntilIdle(DWORD quietMs, DWORD limitMs)
{
    const DWORD start = GetTickCount();
    do
        PumpMessages();
    while (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) != WAIT_TIMEOUT &&
           GetTickCount() - start < limitMs);
}

namespace {

// Takes back the paint a window and its children have pending (frame,
// background and client), leaving every other message queued.
void LeaveUnpainted(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN);
}

}  // namespace

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

HWND OpenPropertySheet(HMODULE module, const std::vector<SheetPage>& pages, const wchar_t* caption, HWND parent,
                       WORD* failedPage)
{
    InitCommonControlsOnce();
    *failedPage = 0;
    std::vector<HPROPSHEETPAGE> handles;
    for (const SheetPage& page : pages) {
        PROPSHEETPAGEW sheetPage{};
        sheetPage.dwSize = sizeof sheetPage;
        sheetPage.dwFlags = PSP_DEFAULT;
        sheetPage.hInstance = module;
        if (page.bytes != nullptr) {
            // The flag tells the system to read pResource, which shares its storage with
            // pszTemplate, so only one of them may be set.
            sheetPage.dwFlags |= PSP_DLGINDIRECT;
            sheetPage.pResource = static_cast<LPCDLGTEMPLATEW>(page.bytes);
        } else {
            sheetPage.pszTemplate = MAKEINTRESOURCEW(page.id);
        }
        sheetPage.pfnDlgProc = page.proc;
        sheetPage.lParam = page.lParam;
        HPROPSHEETPAGE handle = CreatePropertySheetPageW(&sheetPage);
        if (handle == nullptr) {
            // Until PropertySheetW takes them over, the pages made so far belong to this function
            // and have to be destroyed here.
            for (HPROPSHEETPAGE made : handles)
                DestroyPropertySheetPage(made);
            *failedPage = page.id;
            return nullptr;
        }
        handles.push_back(handle);
    }
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
    header.hwndParent = parent;
    header.hInstance = module;
    header.pszCaption = caption;
    header.nPages = static_cast<UINT>(handles.size());
    header.phpage = handles.data();
    HWND sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    // A failed sheet comes back as -1, not null. *failedPage is still 0 then, which is how
    // PropertySheetPage tells this failure from that of a page.
    return sheet == reinterpret_cast<HWND>(-1) ? nullptr : sheet;
}

std::wstring TabLabel(HWND sheet, int index)
{
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::wstring> labels = tab != nullptr ? TabLabels(InProcess(), tab) : std::vector<std::wstring>();
    // The sign is tested before the cast, since a negative index would turn into a huge one.
    return index >= 0 && size_t(index) < labels.size() ? labels[index] : std::wstring();
}

PropertySheetPage::PropertySheetPage(HMODULE module, WORD id, const Hosting& how)
{
    WORD failed = 0;
    sheet_ = OpenPropertySheet(module, {{id, how.proc, 0, how.bytes ? how.bytes->data() : nullptr}},
                               how.sheetCaption, how.parent, &failed);
    if (sheet_ == nullptr)
        throw std::runtime_error(
            (failed != 0 ? "CreatePropertySheetPage failed for " : "PropertySheet failed for page ") +
            std::to_string(id));
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    // This has to come before the pump, which would otherwise dispatch the pending paint.
    if (how.paintLater)
        LeaveUnpainted(sheet_);
    PumpMessages();
}

PropertySheetPage::~PropertySheetPage()
{
    if (sheet_ != nullptr)
        DestroyWindow(sheet_);
    PumpMessages();
}

std::wstring PropertySheetPage::TabLabel() const
{
    // The qualifier reaches the free function, which this member's name hides.
    return qorrcja::TabLabel(sheet_);
}

CreatedDialog::CreatedDialog(HMODULE module, WORD id, const Hosting& how)
{
    InitCommonControlsOnce();
    const void* bytes = how.bytes ? how.bytes->data() : nullptr;
    if (bytes == nullptr) {
        auto found = FindView(module, RT_DIALOG, id);
        if (!found)
            throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
        bytes = found->data;
    }
    // Clearing the error first keeps an older code out of error_. A failed creation does not
    // throw: it leaves hwnd_ null and the reason in error_.
    SetLastError(0);
    hwnd_ = CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(bytes), how.parent, how.proc, 0);
    error_ = GetLastError();
    if (how.paintLater && hwnd_ != nullptr)
        LeaveUnpainted(hwnd_);
    PumpMessages();
}

CreatedDialog::~CreatedDialog()
{
    if (hwnd_ != nullptr)
        DestroyWindow(hwnd_);
    PumpMessages();
}

HostedDialog::HostedDialog(HMODULE module, WORD id, const Hosting& how)
{
    auto found = how.bytes ? std::optional<std::vector<uint8_t>>(*how.bytes) : RawResource(module, RT_DIALOG, id);
    if (!found)
        throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
    // Exactly one of sheet_ and dialog_ is set, and Window and Top rely on that.
    if (IsPage(ParseDialog(*found).value()))
        sheet_ = std::make_unique<PropertySheetPage>(module, id, how);
    else
        dialog_ = std::make_unique<CreatedDialog>(module, id, how);
}

HostedDialog::~HostedDialog() = default;

HWND HostedDialog::Window() const
{
    return sheet_ ? sheet_->Page() : dialog_->Window();
}

HWND HostedDialog::Top() const
{
    return sheet_ ? sheet_->Sheet() : dialog_->Window();
}

RECT RectIn(HWND dialog, HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    // The rectangle is passed as two points, its top left and bottom right corners, hence the
    // count of 2.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

ControlInfo Control(HWND dialog, int id)
{
    ControlInfo info;
    HWND hwnd = GetDlgItem(dialog, id);
    if (hwnd == nullptr)
        return info;
    info.exists = true;
    info.className = ClassOf(hwnd);
    info.style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    info.exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    info.text = TextOf(hwnd);
    info.rect = RectIn(dialog, hwnd);
    return info;
}

RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy)
{
    RECT r{x, y, x + cx, y + cy};
    // Edges are scaled, not sizes: x 7 and cx 50 map 7 and 57, so rounding can make the width
    // differ by a pixel from 50 scaled alone.
    MapDialogRect(dialog, &r);
    return r;
}

}  // namespace qorrcja
