/*
 * Hosts dialog templates in real windows, reads their controls back and answers message boxes from
 * within the process. Both window wrappers register the common controls, create their window with
 * a minimal dialog procedure and pump messages before a test looks at it. Boxes are noticed by a
 * thread hook or a polling thread, and both lead to one function that finds the catcher in a map
 * shared under a lock. Catchers on one thread nest, so they must be destroyed in reverse order of
 * creation.
 */
#include "support/windows_ui.h"

#include "support/library.h"

#include <commctrl.h>
#include <prsht.h>

#include <map>
#include <stdexcept>

namespace qt {

void InitCommonControlsOnce()
{
    // The lambda initialises a static, so it runs once even when several threads call together.
    static bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES |
                                                 ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                 ICC_TREEVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

static INT_PTR CALLBACK PlainProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE lets the dialog manager set the first focus; FALSE leaves other messages to its default
    // handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

void PumpMessages()
{
    MSG msg;
    // PeekMessageW returns at once on an empty queue, where GetMessageW would block the test.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

PropertySheetPage::PropertySheetPage(HMODULE module, WORD id)
{
    InitCommonControlsOnce();
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEW(id);
    page.pfnDlgProc = PlainProc;
    HPROPSHEETPAGE pages[] = {CreatePropertySheetPageW(&page)};
    if (pages[0] == nullptr)
        throw std::runtime_error("CreatePropertySheetPage failed for " + std::to_string(id));

    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS;
    header.hInstance = module;
    header.pszCaption = L"Test";
    header.nPages = 1;
    header.phpage = pages;
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    // A modeless sheet returns its window instead of a button result, and -1 reports failure.
    if (sheet_ == nullptr || sheet_ == reinterpret_cast<HWND>(-1))
        throw std::runtime_error("PropertySheet failed for page " + std::to_string(id));
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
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
    HWND tab = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETTABCONTROL, 0, 0));
    wchar_t label[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = label;
    // One less than the array, so the last zero always ends the text.
    item.cchTextMax = 255;
    SendMessageW(tab, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return label;
}

CreatedDialog::CreatedDialog(HMODULE module, WORD id)
{
    InitCommonControlsOnce();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    if (found == nullptr)
        throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
    auto* tmpl = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, found)));
    // Cleared so that the code read after creation is no leftover; it is read before pumping,
    // which could change it.
    SetLastError(0);
    hwnd_ = CreateDialogIndirectParamW(module, tmpl, nullptr, PlainProc, 0);
    error_ = GetLastError();
    PumpMessages();
}

CreatedDialog::~CreatedDialog()
{
    if (hwnd_ != nullptr)
        DestroyWindow(hwnd_);
    PumpMessages();
}

ControlInfo Control(HWND dialog, int id)
{
    ControlInfo info;
    HWND hwnd = GetDlgItem(dialog, id);
    if (hwnd == nullptr)
        return info;
    info.exists = true;
    wchar_t buffer[1024] = {};
    GetClassNameW(hwnd, buffer, 1023);
    info.className = buffer;
    info.style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    info.exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    int n = GetWindowTextLengthW(hwnd);
    // For a length of 5 this makes 7 elements, of which GetWindowTextW may fill 6, its terminator
    // included.
    std::vector<wchar_t> text(n + 2, L'\0');
    GetWindowTextW(hwnd, text.data(), n + 1);
    info.text = text.data();
    GetWindowRect(hwnd, &info.rect);
    // A RECT is two POINTs in a row, so a count of 2 converts both corners from screen to client
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&info.rect), 2);
    return info;
}

static BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> Children(HWND dialog)
{
    std::vector<HWND> all;
    EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> direct;
    // EnumChildWindows also descends into grandchildren, such as the edit field inside a combo
    // box; those are dropped here.
    for (HWND h : all)
        if (GetParent(h) == dialog)
            direct.push_back(h);
    return direct;
}

RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy)
{
    RECT r{x, y, x + cx, y + cy};
    // The scale follows the dialog's font: with base units of 8 by 16, a size of 50 by 14 becomes
    // 50*8/4 = 100 by 14*16/8 = 28 pixels.
    MapDialogRect(dialog, &r);
    return r;
}

// The catcher of each thread, by thread id. A box is credited to the catcher
// of the thread that owns it, whichever thread's hook happens to see it.
static CRITICAL_SECTION* CatchersLock()
{
    static CRITICAL_SECTION lock;
    // The comma expression ties the initialisation to a static, so it happens once, before the
    // lock is handed out.
    static bool ready = (InitializeCriticalSection(&lock), true);
    (void)ready;
    return &lock;
}
// Touch the map only while holding CatchersLock().
static std::map<DWORD, MessageBoxCatcher*>& Catchers()
{
    static std::map<DWORD, MessageBoxCatcher*> catchers;
    return catchers;
}

MessageBoxCatcher::MessageBoxCatcher()
{
    thread_ = GetCurrentThreadId();
    EnterCriticalSection(CatchersLock());
    // The first catcher of a thread finds a new null slot; a nested one finds the outer catcher
    // and keeps it for the destructor to put back.
    auto& slot = Catchers()[thread_];
    previous_ = slot;
    slot = this;
    LeaveCriticalSection(CatchersLock());
    // This hook type runs after the window procedure has returned, so at WM_INITDIALOG the box
    // already has its texts and buttons.
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, thread_);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watchdog_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    // The watchdog works through this object, so it must have ended before the handles and members
    // go.
    SetEvent(stop_);
    WaitForSingleObject(watchdog_, INFINITE);
    CloseHandle(watchdog_);
    CloseHandle(stop_);
    if (hook_ != nullptr)
        UnhookWindowsHookEx(hook_);
    EnterCriticalSection(CatchersLock());
    // Without an outer catcher this leaves a null entry, which CatchBox treats like a thread with
    // no catcher.
    Catchers()[thread_] = previous_;
    LeaveCriticalSection(CatchersLock());
}

static BOOL CALLBACK CollectBoxChild(HWND hwnd, LPARAM param)
{
    auto* box = reinterpret_cast<CaughtBox*>(param);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 63);
    wchar_t text[2048] = {};
    GetWindowTextW(hwnd, text, 2047);
    // SS_TYPEMASK strips flags such as SS_NOTIFY from the static's type, and an icon static counts
    // only when it holds an icon.
    if (lstrcmpiW(cls, L"Button") == 0)
        box->buttons.push_back(text);
    else if (lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        box->hasIcon = box->hasIcon || SendMessageW(hwnd, STM_GETICON, 0, 0) != 0;
    return TRUE;
}

// Reads a message box once, credits it to the catcher of its thread and
// presses OK. Called by the hook and by the watchdog, whichever sees it first.
static void CatchBox(HWND box)
{
    wchar_t cls[64] = {};
    GetClassNameW(box, cls, 63);
    if (lstrcmpW(cls, L"#32770") != 0)
        return;
    DWORD owner = GetWindowThreadProcessId(box, nullptr);
    EnterCriticalSection(CatchersLock());
    auto found = Catchers().find(owner);
    MessageBoxCatcher* catcher = found != Catchers().end() ? found->second : nullptr;
    // Test and mark happen under one lock, so when hook and watchdog meet the same box only one
    // goes on.
    bool fresh = catcher != nullptr && GetPropW(box, L"qorrcja.caught") == nullptr;
    if (fresh)
        SetPropW(box, L"qorrcja.caught", reinterpret_cast<HANDLE>(1));
    // Released before the texts are read: reading from the watchdog sends messages to the box's
    // thread, which might itself be waiting for this lock in the hook.
    LeaveCriticalSection(CatchersLock());
    if (!fresh)
        return;
    CaughtBox caught;
    wchar_t buffer[2048] = {};
    GetWindowTextW(box, buffer, 2047);
    caught.caption = buffer;
    buffer[0] = 0;
    // 0xFFFF is the control id of a message box's text.
    GetDlgItemTextW(box, 0xFFFF, buffer, 2047);
    caught.text = buffer;
    caught.hasOwner = GetWindow(box, GW_OWNER) != nullptr;
    EnumChildWindows(box, CollectBoxChild, reinterpret_cast<LPARAM>(&caught));
    EnterCriticalSection(CatchersLock());
    catcher->Add(caught);
    LeaveCriticalSection(CatchersLock());
    // Posted, not sent, so the hook can return and the box can finish initialising before it
    // closes.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK MessageBoxCatcher::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && ret->message == WM_INITDIALOG)
        CatchBox(ret->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

static BOOL CALLBACK CatchTopLevel(HWND hwnd, LPARAM)
{
    // The watchdog sees no WM_INITDIALOG, so it takes visibility as the sign that a box is set up.
    if (IsWindowVisible(hwnd))
        CatchBox(hwnd);
    return TRUE;
}

DWORD WINAPI MessageBoxCatcher::Watch(LPVOID param)
{
    auto* self = static_cast<MessageBoxCatcher*>(param);
    // The wait is both the 50 ms polling pause and the stop signal; any result but a timeout ends
    // the thread.
    while (WaitForSingleObject(self->stop_, 50) == WAIT_TIMEOUT)
        EnumThreadWindows(self->thread_, CatchTopLevel, 0);
    return 0;
}

}  // namespace qt
