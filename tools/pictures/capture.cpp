// Takes a picture of every page and dialog a component opens, for the
// installed command qorrcja-pictures, which runs it under Wine on an X
// display:
//
//   capture.exe OUTDIR PROGRAM [ARGS...]
//
// It starts PROGRAM and watches its top-level windows. Each window that
// appears is moved to the capture place and taken from the screen with the
// preview's capture (tools/preview/screen_capture.h) once the program is idle:
// OUTDIR\window-N.bmp, or for a property sheet one picture per page,
// OUTDIR\window-N-page-P.bmp, each page selected in turn. The window is then
// closed as Cancel would close it, so that the program goes on to its next
// one. OUTDIR\pictures.txt lists the files with each window's class and
// caption (UTF-8). It ends when the program has ended, or stops it after
// 30 s without a new window; exits 0 when it took at least one picture, 1
// when none, 2 on a usage error.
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

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fputs("usage: capture.exe OUTDIR PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::wstring out = argv[1];
    std::wstring command;
    for (int i = 2; i < argc; ++i)
        command += (i > 2 ? L" " : L"") + Quote(argv[i]);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &child)) {
        fwprintf(stderr, L"capture.exe: cannot start %ls (error %lu)\n", argv[2], GetLastError());
        return 1;
    }
    WaitForInputIdle(child.hProcess, 10000);

    std::string list;
    std::set<HWND> seen;
    int windows = 0;
    DWORD quietSince = GetTickCount();
    while (WaitForSingleObject(child.hProcess, 100) == WAIT_TIMEOUT) {
        Watch watch{child.dwProcessId, &seen};
        EnumWindows(FindNew, reinterpret_cast<LPARAM>(&watch));
        if (watch.found == nullptr) {
            if (GetTickCount() - quietSince > 30000) {
                fputs("capture.exe: no new window for 30 s: the program is stopped\n", stderr);
                TerminateProcess(child.hProcess, 1);
                break;
            }
            continue;
        }
        HWND window = watch.found;
        seen.insert(window);
        WaitForInputIdle(child.hProcess, 5000);
        const std::wstring base = out + L"\\window-" + std::to_wstring(++windows);
        const std::string name = "window-" + std::to_string(windows);
        const std::string about = qorrcja::Utf8(qorrcja::ClassOf(window)) + " \"" + qorrcja::Utf8(TextOf(window)) + "\"";
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETTABCONTROL, 0, 0));
        int pages = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
        if (pages > 0) {
            for (int page = 0; page < pages; ++page) {
                SendMessageW(window, PSM_SETCURSEL, page, 0);
                HWND shown = reinterpret_cast<HWND>(SendMessageW(window, PSM_GETCURRENTPAGEHWND, 0, 0));
                const std::string suffix = "-page-" + std::to_string(page + 1);
                Take(child.hProcess, window, base + L"-page-" + std::to_wstring(page + 1) + L".bmp");
                list += name + suffix + ".png: " + about + ", page \"" + qorrcja::Utf8(TextOf(shown)) + "\"\n";
            }
            PostMessageW(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        } else {
            Take(child.hProcess, window, base + L".bmp");
            list += name + ".png: " + about + "\n";
            if (qorrcja::ClassOf(window) == L"#32770")
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            else
                PostMessageW(window, WM_CLOSE, 0, 0);
        }
        quietSince = GetTickCount();
    }
    WaitForSingleObject(child.hProcess, 10000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    WriteFile(out + L"\\pictures.txt", std::vector<uint8_t>(list.begin(), list.end()));
    if (windows == 0) {
        fputs("capture.exe: the program opened no window\n", stderr);
        return 1;
    }
    return 0;
}
