// Showing a template for its picture and taking the picture from the screen.
#include "tools/preview/window_capture.h"

#include "tools/preview/manifest.h"
#include "tools/preview/screen_capture.h"
#include "text/utf.h"

#include <cstdio>

namespace qorrcja::preview {

namespace {

// Where windows are placed for capture; the virtual screen is larger than
// any dialog of the catalogue.
constexpr int kLeft = 16;
constexpr int kTop = 16;

// What the captures wrote since TakeCaptured last took it.
std::vector<std::wstring>& Captured()
{
    static std::vector<std::wstring> files;
    return files;
}

// Takes the defaults, except that the frame always looks active, as a dialog
// does when it has just opened, whichever window the display thinks active.
INT_PTR CALLBACK PreviewProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam)
{
    if (message == WM_NCACTIVATE) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, DefWindowProcW(hwnd, WM_NCACTIVATE, TRUE, lparam));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

std::wstring& SheetCaption()
{
    static std::wstring caption;
    return caption;
}

Hosting PreviewHosting(const std::vector<uint8_t>& bytes, const std::wstring& sheetCaption)
{
    Hosting how;
    how.proc = PreviewProc;
    how.bytes = &bytes;
    how.sheetCaption = SheetCaption().empty() ? sheetCaption.c_str() : SheetCaption().c_str();
    // Settle redraws the window whole where it is pictured.
    how.paintLater = true;
    return how;
}

void Settle(HWND window)
{
    SetWindowPos(window, HWND_TOPMOST, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    PumpUntilIdle();
    // Drawn as the active window, as a dialog is when it opens.
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();
}

void CaptureScreen(const RECT& r, const std::wstring& path)
{
    std::vector<uint8_t> file = CaptureScreenBmp(r);
    WriteBytes(path, file.data(), file.size());
    Captured().push_back(path);
}

std::vector<std::wstring> TakeCaptured()
{
    std::vector<std::wstring> files;
    files.swap(Captured());
    return files;
}

void Capture(HWND window, const std::wstring& path)
{
    RECT r;
    GetWindowRect(window, &r);
    if (r.right > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN))
        fprintf(stderr, "%s: the window reaches beyond the screen and is cut off\n", Utf8(path).c_str());
    CaptureScreen(r, path);
}

RECT WithList(HWND window, HWND list)
{
    RECT r, l;
    GetWindowRect(window, &r);
    if (list != nullptr && IsWindowVisible(list)) {
        GetWindowRect(list, &l);
        UnionRect(&r, &r, &l);
    }
    return r;
}

}  // namespace qorrcja::preview
