/* A component built against the installed package that loads the library
 * the way a component does, through ZetDisplayComResLoadLibrary from the
 * installed header, which calls the library's export through GetProcAddress:
 * the program imports nothing from qorrcja_.dll.
 *
 *   consumer.exe            beside qorrcja_.dll, tagless.dll and noexport.dll
 *   consumer.exe missing    where qorrcja_.dll is not
 *   consumer.exe missing-off  the same, with NoLoadErrors switching reports off
 *
 * Each load is watched for the message boxes it shows, whose OK button the
 * program presses. Beside the library:
 * - by file name with the header's tag: the handle, and no box;
 * - with another tag: NULL, and the export's kind 2 report: the library's
 *   tag first, then the requested one, then this program's path (.exe);
 * - of a library without a tag whose export is qorrcja_.dll's, forwarded
 *   (tagless.dll): NULL, and kind 1's English text (that library has no
 *   string table) with its path;
 * - of a library without the export (noexport.dll): NULL, and kind 3's
 *   text, shown by the helper;
 * - of a file that does not exist: NULL, and kind 3's text.
 * Without the library, the program starts, and the load of qorrcja_.dll
 * gives NULL and kind 3's text, or no box at all when reports are switched
 * off. It writes what it saw to standard output, one "what: value" line each,
 * and exits 0 when every load came out so, or the number of the first one
 * that did not.
 *
 * The same source, against the installed header, is built by a CMake project
 * with find_package (tests/consumer/CMakeLists.txt), with mingw-w64 and for
 * the MSVC ABI (the package's toolchain file, Wine's headers).
 */
#include <windows.h>

#include "zetdisplaycomres.h"

enum { kMessageText = 0xFFFF };

static const char kCaption[] = "Consumer: resource library check";
static const char kOtherTag[] = "Base0.0Res0";
static const char kLoadFailedText[] = "Error - could not load resource DLL:\nZETRCJA_.DLL";
static const char kNoVersionText[] = "Error - unable to find resource version string in DLL:\n";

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

/* Where `part` starts in `text`, or -1. */
static int Find(const char* text, const char* part)
{
    int n = Length(part);
    int at;
    for (at = 0; text[at] != '\0'; ++at) {
        int i = 0;
        while (i < n && text[at + i] == part[i])
            ++i;
        if (i == n)
            return at;
    }
    return n == 0 ? 0 : -1;
}

static int EndsWith(const char* text, const char* end)
{
    int n = Length(text), m = Length(end);
    return n >= m && lstrcmpA(text + n - m, end) == 0;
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

/* Reads the first message box of this thread once it is initialised and
   closes each as its OK button would. */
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

/* One load through the helper, with the boxes it shows watched. */
static HMODULE WatchedLoad(const char* name, const char* fileName, const char* tag)
{
    HHOOK hook;
    HMODULE library;
    g_boxes = 0;
    g_otherBoxes = 0;
    g_seenCaption[0] = '\0';
    g_seenText[0] = '\0';
    hook = SetWindowsHookExA(WH_CALLWNDPROCRET, WatchBoxes, NULL, GetCurrentThreadId());
    library = ZetDisplayComResLoadLibrary(fileName, tag, GetModuleHandleA(NULL), kCaption);
    UnhookWindowsHookEx(hook);
    Say(name, library != NULL ? "handle" : "NULL");
    Say("  box caption", g_boxes > 0 ? g_seenCaption : "none");
    Say("  box text", g_boxes > 0 ? g_seenText : "none");
    return library;
}

static int OneBox(void)
{
    return g_boxes == 1 && g_otherBoxes == 0 && lstrcmpA(g_seenCaption, kCaption) == 0;
}

static int Missing(int switchedOff)
{
    HMODULE library = WatchedLoad("load without the library", "qorrcja_.dll", ZETDISPLAYCOMRES_VERSION_TAG);
    if (library != NULL)
        return 1;
    if (switchedOff ? g_boxes != 0 || g_otherBoxes != 0 : !OneBox() || lstrcmpA(g_seenText, kLoadFailedText) != 0)
        return 2;
    Say("result", "as expected");
    return 0;
}

int main(int argc, char** argv)
{
    HMODULE library;
    int found, requested, requester;

    if (argc == 2 && lstrcmpA(argv[1], "missing") == 0)
        return Missing(0);
    if (argc == 2 && lstrcmpA(argv[1], "missing-off") == 0)
        return Missing(1);
    if (argc != 1) {
        Say("usage", "consumer.exe [missing|missing-off]");
        return 100;
    }

    library = WatchedLoad("load with the header's tag", "qorrcja_.dll", ZETDISPLAYCOMRES_VERSION_TAG);
    if (library == NULL || g_boxes != 0 || g_otherBoxes != 0)
        return 1;
    FreeLibrary(library);

    /* Kind 2 names the library's tag first and the requested one after it,
       then the requesting module. */
    library = WatchedLoad("load with another tag", "qorrcja_.dll", kOtherTag);
    found = Find(g_seenText, ZETDISPLAYCOMRES_VERSION_TAG);
    requested = Find(g_seenText, kOtherTag);
    requester = requested > found ? Find(g_seenText + requested, ".exe") : -1;
    if (library != NULL || !OneBox() || found < 0 || requested <= found || requester <= 0)
        return 2;

    library = WatchedLoad("load of a library without a tag", "tagless.dll", ZETDISPLAYCOMRES_VERSION_TAG);
    if (library != NULL || !OneBox() || Find(g_seenText, kNoVersionText) != 0 ||
        !EndsWith(g_seenText, "\\tagless.dll"))
        return 3;

    library = WatchedLoad("load of a library without the export", "noexport.dll", ZETDISPLAYCOMRES_VERSION_TAG);
    if (library != NULL || !OneBox() || lstrcmpA(g_seenText, kLoadFailedText) != 0)
        return 4;

    library = WatchedLoad("load of a missing file", "no_such_library.dll", ZETDISPLAYCOMRES_VERSION_TAG);
    if (library != NULL || !OneBox() || lstrcmpA(g_seenText, kLoadFailedText) != 0)
        return 5;

    Say("result", "as expected");
    return 0;
}
