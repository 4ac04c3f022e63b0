// Takes a picture of every page and dialog a component opens, for the
// installed command qorrcja-pictures, which runs it under Wine on an X
// display, or only closes them once drawn, for qorrcja-run --close-after:
//
//   capture.exe OUTDIR PROGRAM [ARGS...]
//   capture.exe --close PROGRAM [ARGS...]
//
// It starts PROGRAM, with its own standard handles, and watches its
// top-level windows. Each window that appears is moved to the capture place
// and taken from the screen with the preview's capture
// (tools/preview/screen_capture.h) once the program is idle:
// OUTDIR\window-N.bmp, or for a property sheet one picture per page,
// OUTDIR\window-N-page-P.bmp, each page selected in turn. The window is then
// closed as Cancel would close it, so that the program goes on to its next
// one. OUTDIR\pictures.txt lists the files with each window's class and
// caption (UTF-8). With --close a window is closed so once the program has
// drawn it, and nothing is written. It ends when the program has ended and
// exits with the program's status; taking pictures, it stops the program
// after 30 s without a new window (status 1), and says so when the program
// opened no window (status 1 where the program's was 0). 2 is a usage error
// when PROGRAM did not start.
#include "components/control_reader.h"
#include "text/utf.h"
#include "tools/preview/screen_capture.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kLeft = 16;
constexpr int kTop = 16;

struct Watch {
    DWORD process = 0;
    std::set<HWND>* seen = nullptr;
    HWND found = nullptr;
};

// The first visible top-level window of the process not seen before.
BOOL CALLBACK FindNew(HWND window, LPARAM data)
{
    auto* watch = reinterpret_cast<Watch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != watch->process || !IsWindowVisible(window) || watch->seen->count(window) != 0)
        return TRUE;
    RECT r;
    GetWindowRect(window, &r);
    if (r.right - r.left <= 1 || r.bottom - r.top <= 1)
        return TRUE;
    watch->found = window;
    return FALSE;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

void WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (f == nullptr) {
        fwprintf(stderr, L"capture.exe: cannot write %ls\n", path.c_str());
        ExitProcess(1);
    }
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Brings the window to the capture place, waits until the program has
// handled what that caused, and writes its picture.
void Take(HANDLE process, HWND window, const std::wstring& path)
{
    SetWindowPos(window, HWND_TOPMOST, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    // Painted now, by the program's own thread (the call waits for it), then
    // a moment for the display to catch up before the captures compare.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WaitForInputIdle(process, 5000);
    Sleep(200);
    RECT r;
    GetWindowRect(window, &r);
    WriteFile(path, qorrcja::CaptureScreenBmp(r));
}

std::wstring Quote(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    for (wchar_t c : arg) {
        if (c == L'"')
            out += L'\\';
        out += c;
    }
    return out + L"\"";
}

// Closes the window as Cancel would: a dialog or property sheet through its
// Cancel button, any other window as its close box would.
void Close(HWND window, bool sheet)
{
    if (sheet)
        PostMessageW(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    else if (qorrcja::ClassOf(window) == L"#32770")
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    else
        PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool closeOnly = argc >= 2 && std::wstring(argv[1]) == L"--close";
    const int first = 2;
    if (argc < 3) {
        fputs("usage: capture.exe OUTDIR PROGRAM [ARGS...] | capture.exe --close PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::wstring out = closeOnly ? L"" : argv[1];
    std::wstring command;
    for (int i = first; i < argc; ++i)
        command += (i > first ? L" " : L"") + Quote(argv[i]);
    // The program writes where this one does: qorrcja-run's output.
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &child)) {
        fwprintf(stderr, L"capture.exe: cannot start %ls (error %lu)\n", argv[first], GetLastError());
        return 2;
    }
    WaitForInputIdle(child.hProcess, 10000);

    std::string list;
    std::set<HWND> seen;
    int windows = 0;
    bool stopped = false;
    DWORD quietSince = GetTickCount();
    while (WaitForSingleObject(child.hProcess, 100) == WAIT_TIMEOUT) {
        Watch watch{child.dwProcessId, &seen};
        EnumWindows(FindNew, reinterpret_cast<LPARAM>(&watch));
        if (watch.found == nullptr) {
            // Only pictures wait for a window: closing, the program may run
            // as long as it likes (qorrcja-run's --timeout limits it).
            if (!closeOnly && GetTickCount() - quietSince > 30000) {
                fputs("capture.exe: no new window for 30 s: the program is stopped\n", stderr);
                TerminateProcess(child.hProcess, 1);
                stopped = true;
                break;
            }
            continue;
        }
        HWND window = watch.found;
        seen.insert(window);
        ++windows;
        WaitForInputIdle(child.hProcess, 5000);
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0));
        int pages = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
        if (closeOnly) {
            // Drawn: painted now by the program's own thread (the call
            // waits for it).
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Close(window, pages > 0);
            continue;
        }
        const std::wstring base = out + L"\\window-" + std::to_wstring(windows);
        const std::string name = "window-" + std::to_string(windows);
        const std::string about = qorrcja::Utf8(qorrcja::ClassOf(window)) + " \"" + qorrcja::Utf8(TextOf(window)) + "\"";
        if (pages > 0) {
            for (int page = 0; page < pages; ++page) {
                SendMessageW(window, PSM_SETCURSEL, page, 0);
                HWND shown = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
                const std::string suffix = "-page-" + std::to_string(page + 1);
                Take(child.hProcess, window, base + L"-page-" + std::to_wstring(page + 1) + L".bmp");
                list += name + suffix + ".png: " + about + ", page \"" + qorrcja::Utf8(TextOf(shown)) + "\"\n";
            }
        } else {
            Take(child.hProcess, window, base + L".bmp");
            list += name + ".png: " + about + "\n";
        }
        Close(window, pages > 0);
        quietSince = GetTickCount();
    }
    WaitForSingleObject(child.hProcess, 10000);
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (closeOnly)
        return static_cast<int>(status);
    WriteFile(out + L"\\pictures.txt", std::vector<uint8_t>(list.begin(), list.end()));
    if (windows == 0 && !stopped) {
        fputs("capture.exe: the program opened no window\n", stderr);
        return status != 0 ? static_cast<int>(status) : 1;
    }
    return static_cast<int>(status);
}
