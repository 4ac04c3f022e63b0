/* A component built against the installed library, linked with one of its
 * import libraries and calling the export directly (no GetProcAddress):
 *
 *   consumer.exe
 *
 * The library is loaded with the program, through its import table. The
 * program checks the library's resource version tag (string IDS_RESOURCE_VERSION, 9999), then asks
 * ZetDisplayComResLoadError to report another tag, with a caption of its own,
 * and reads the message box the call shows before pressing its OK button.
 * It writes what it saw to standard output, one "what: value" line each, and
 * exits 0 when the box came with the given caption and a text naming both
 * tags; 1 when the tag was wrong or missing; 2 when no box (or another one)
 * was shown.
 *
 * The same source, against the installed header, is built two ways: by a
 * CMake project with mingw-w64 (tests/consumer/CMakeLists.txt); and for the
 * MSVC ABI with clang and lld-link and no C runtime, where no Windows SDK is
 * at hand, so no_sdk/windows.h declares the little it and the header use.
 */
#include <windows.h>

#include "zetdisplaycomres.h"

enum { kMessageText = 0xFFFF };

static const char kCaption[] = "Consumer: resource library check";
static const char kRequested[] = "Base0.0Res0";

static char g_seenCaption[256];
static char g_seenText[2048];
static int g_boxes;
static int g_otherBoxes;

static int Length(const char* s)
{
    int n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

static int Contains(const char* text, const char* part)
{
    int n = Length(part);
    for (; *text != '\0'; ++text) {
        int i = 0;
        while (i < n && text[i] == part[i])
            ++i;
        if (i == n)
            return 1;
    }
    return n == 0;
}

static void Say(const char* what, const char* value)
{
    DWORD written;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    WriteFile(out, what, (DWORD)Length(what), &written, NULL);
    WriteFile(out, ": ", 2, &written, NULL);
    WriteFile(out, value, (DWORD)Length(value), &written, NULL);
    WriteFile(out, "\n", 1, &written, NULL);
}

/* Reads each message box of this thread once it is initialised and closes
   it as its OK button would. */
static LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* ret = (const CWPRETSTRUCT*)lParam;
    if (code == HC_ACTION && ret->message == WM_INITDIALOG) {
        char className[16];
        GetClassNameA(ret->hwnd, className, sizeof className);
        if (lstrcmpA(className, "#32770") == 0 && GetDlgItem(ret->hwnd, kMessageText) != NULL) {
            if (g_boxes++ == 0) {
                GetWindowTextA(ret->hwnd, g_seenCaption, sizeof g_seenCaption);
                GetDlgItemTextA(ret->hwnd, kMessageText, g_seenText, sizeof g_seenText);
            }
            PostMessageA(ret->hwnd, WM_COMMAND, IDOK, 0);
        } else {
            ++g_otherBoxes;
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

int main(void)
{
    HMODULE library = GetModuleHandleA("qorrcja_.dll");
    char tag[64];
    HHOOK hook;
    int n;

    if (library == NULL) {
        Say("library", "not loaded");
        return 1;
    }
    n = LoadStringA(library, IDS_RESOURCE_VERSION, tag, sizeof tag);
    Say("tag", n > 0 ? tag : "missing");
    if (n <= 0 || lstrcmpA(tag, ZETDISPLAYCOMRES_VERSION_TAG) != 0)
        return 1;

    hook = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchBoxes, NULL, GetCurrentThreadId());
    ZetDisplayComResLoadError(library, GetModuleHandleA(NULL), kCaption, ComResErrBadVersion, kRequested, tag);
    UnhookWindowsHookEx(hook);

    Say("box caption", g_boxes > 0 ? g_seenCaption : "none");
    Say("box text", g_boxes > 0 ? g_seenText : "none");
    if (g_boxes != 1 || g_otherBoxes != 0 || lstrcmpA(g_seenCaption, kCaption) != 0 ||
        !Contains(g_seenText, kRequested) || !Contains(g_seenText, ZETDISPLAYCOMRES_VERSION_TAG) ||
        !Contains(g_seenText, "consumer"))
        return 2;
    Say("result", "reported");
    return 0;
}

#ifdef _MSC_VER
/* The entry point of the MSVC-ABI build, which has no C runtime to call
   main. */
void __cdecl ConsumerEntry(void)
{
    ExitProcess((UINT)main());
}
#endif
