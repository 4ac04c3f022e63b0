// The message-box catcher.
#include "support/message_box_catcher.h"

#include <map>

namespace qorrcja {

// The catcher of each thread, by thread id. A box is credited to the catcher
// of the thread that owns it, whichever thread's hook happens to see it.
static CRITICAL_SECTION* CatchersLock()
{
    static CRITICAL_SECTION lock;
    static bool ready = (InitializeCriticalSection(&lock), true);
    (void)ready;
    return &lock;
}
static std::map<DWORD, MessageBoxCatcher*>& Catchers()
{
    static std::map<DWORD, MessageBoxCatcher*> catchers;
    return catchers;
}

MessageBoxCatcher::MessageBoxCatcher()
{
    thread_ = GetCurrentThreadId();
    EnterCriticalSection(CatchersLock());
    auto& slot = Catchers()[thread_];
    previous_ = slot;
    slot = this;
    LeaveCriticalSection(CatchersLock());
    hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, thread_);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    if (hook_ != nullptr)
        UnhookWindowsHookEx(hook_);
    EnterCriticalSection(CatchersLock());
    Catchers()[thread_] = previous_;
    LeaveCriticalSection(CatchersLock());
}

// Reads a message box once, credits it to the catcher of its thread and
// presses OK. Called by the hook in the thread that owns the box, while the
// box is being initialised, so it cannot close under the reading. (A second
// thread that looked for boxes by polling could take a box that closed
// between its checks for a new one, and count it again.)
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
    bool fresh = catcher != nullptr && GetPropW(box, L"qorrcja.caught") == nullptr;
    if (fresh)
        SetPropW(box, L"qorrcja.caught", reinterpret_cast<HANDLE>(1));
    LeaveCriticalSection(CatchersLock());
    if (!fresh)
        return;
    CaughtBox caught = ReadMessageBox(InProcess(), box);
    EnterCriticalSection(CatchersLock());
    catcher->Add(caught);
    LeaveCriticalSection(CatchersLock());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK MessageBoxCatcher::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && ret->message == WM_INITDIALOG)
        CatchBox(ret->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace qorrcja
