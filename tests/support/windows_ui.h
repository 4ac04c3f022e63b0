// Creating the library's dialogs the way components do, reading controls
// back as Windows reports them, and catching message boxes in-process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qt {

// Registers every common control class the templates name.
void InitCommonControlsOnce();

// A property sheet (PSH_MODELESS) holding one page created from template
// `id` of `module`; the tab label comes from the template's caption.
class PropertySheetPage {
public:
    PropertySheetPage(HMODULE module, WORD id);
    ~PropertySheetPage();
    PropertySheetPage(const PropertySheetPage&) = delete;
    PropertySheetPage& operator=(const PropertySheetPage&) = delete;

    HWND Sheet() const { return sheet_; }
    HWND Page() const { return page_; }
    std::wstring TabLabel() const;

private:
    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
};

// A modal-dialog template created modelessly with CreateDialogIndirectParamW
// from its raw bytes (no owner), destroyed with the object.
class CreatedDialog {
public:
    CreatedDialog(HMODULE module, WORD id);
    ~CreatedDialog();
    CreatedDialog(const CreatedDialog&) = delete;
    CreatedDialog& operator=(const CreatedDialog&) = delete;

    HWND Window() const { return hwnd_; }
    DWORD Error() const { return error_; }

private:
    HWND hwnd_ = nullptr;
    DWORD error_ = 0;
};

// A child control as Windows reports it.
struct ControlInfo {
    bool exists = false;
    std::wstring className;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
    RECT rect{};  // in the dialog's client coordinates
};
ControlInfo Control(HWND dialog, int id);

// Child windows in creation (z) order.
std::vector<HWND> Children(HWND dialog);

// Lets queued messages of this thread run.
void PumpMessages();

// A dialog unit rectangle mapped to pixels for a dialog window.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy);

// A message box as the user would see it.
struct CaughtBox {
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;
    bool hasOwner = false;
    bool hasIcon = false;
};

// Catches every message box the calling thread shows while it lives: a
// thread hook reads the box once it is initialised (whether or not it becomes
// the active window), or a watchdog finds it among the thread's windows, and
// then presses OK.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return boxes_; }
    void Add(const CaughtBox& box) { boxes_.push_back(box); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static DWORD WINAPI Watch(LPVOID param);
    DWORD thread_ = 0;
    HANDLE stop_ = nullptr;
    HANDLE watchdog_ = nullptr;
    HHOOK hook_ = nullptr;
    MessageBoxCatcher* previous_ = nullptr;
    std::vector<CaughtBox> boxes_;
};

}  // namespace qt
