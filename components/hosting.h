// Hosting the library's templates the way the suite's components do: a page
// (a template with WS_CHILD) in a modeless property sheet, every other
// template created modelessly from its raw bytes; the message pump, at once
// or until idle; and the created controls as Windows reports them (reading
// them in this process or another is components/control_reader.h). Tests,
// tools and the stand-in components share it.
#pragma once

#include "components/control_reader.h"
#include "reader/dialog_template.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qorrcja {

// Registers every common control class the templates name.
void InitCommonControlsOnce();

// Lets queued messages of this thread run.
void PumpMessages();

// Lets queued messages run, and those they bring, until none has come for
// `quietMs` milliseconds (or `limitMs` have gone by): the windows shown have
// painted then, and Wine, idle, has handed their pixels to the display.
void PumpUntilIdle(DWORD quietMs = 10, DWORD limitMs = 1000);

// A template is a page when it makes a child window, as a property sheet
// takes it.
inline bool IsPage(const DialogTemplate& t) { return (t.style & WS_CHILD) != 0; }

// One page of a sheet: template `id`, its dialog procedure and the lParam of
// its PROPSHEETPAGE (the procedure finds the PROPSHEETPAGE in the lParam of
// its WM_INITDIALOG).
struct SheetPage {
    WORD id = 0;
    DLGPROC proc = nullptr;
    LPARAM lParam = 0;
    // A template given as its bytes instead of by number (one language's of
    // a resource, or a named one), kept alive by the caller while the sheet
    // lives.
    const void* bytes = nullptr;
};
// A property sheet opened as the components open theirs: PSH_MODELESS |
// PSH_NOAPPLYNOW, every page by number from `module`, the first one
// current. Either the sheet, or nullptr with the template of the page that
// could not be made in *failedPage (0 when the sheet itself failed).
HWND OpenPropertySheet(HMODULE module, const std::vector<SheetPage>& pages, const wchar_t* caption, HWND parent,
                       WORD* failedPage);

// The label of a sheet's tab `index`, which is its page's caption; empty
// when there is no such tab.
std::wstring TabLabel(HWND sheet, int index = 0);

// The dialog procedure hosted templates get unless told otherwise: it takes
// every default and lets WM_INITDIALOG set the focus.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM);

// How a template is hosted beyond what the components fix.
struct Hosting {
    DLGPROC proc = PlainDialogProc;
    // The sheet's own caption (a page's tab shows the page's caption).
    const wchar_t* sheetCaption = L"ﾌﾟﾛﾊﾟﾃｨ";
    // The owner of a created dialog; a page created without a sheet (see
    // CreatedDialog) needs one.
    HWND parent = nullptr;
    // The template's bytes, when it is not the one FindResource gives for its
    // number (one language of several, or a named template); the caller
    // keeps them alive while the window lives.
    const std::vector<uint8_t>* bytes = nullptr;
    // Whether the caller paints the windows itself once it has placed them
    // (the preview redraws each whole at the place it pictures it): the
    // paint their creation asks for is then left undone, as it would be
    // painted over.
    bool paintLater = false;
};

// A property sheet (PSH_MODELESS | PSH_NOAPPLYNOW, as the components open
// theirs) holding one page created from template `id` of `module`; the tab
// label comes from the template's caption. Throws when the sheet cannot be
// made. Destroyed with the object.
class PropertySheetPage {
public:
    PropertySheetPage(HMODULE module, WORD id, const Hosting& how = {});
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

// A template created modelessly with CreateDialogIndirectParamW from its raw
// bytes, destroyed with the object. Throws when the template is absent; a
// template Windows refuses gives a null Window() and the error in Error().
class CreatedDialog {
public:
    CreatedDialog(HMODULE module, WORD id, const Hosting& how = {});
    ~CreatedDialog();
    CreatedDialog(const CreatedDialog&) = delete;
    CreatedDialog& operator=(const CreatedDialog&) = delete;

    HWND Window() const { return hwnd_; }
    DWORD Error() const { return error_; }

private:
    HWND hwnd_ = nullptr;
    DWORD error_ = 0;
};

// A template hosted as its component shows it: a page inside a one-page
// property sheet, anything else as a created dialog. With `how.bytes` the
// template is those bytes, and `id` only names it in errors.
class HostedDialog {
public:
    HostedDialog(HMODULE module, WORD id, const Hosting& how = {});
    ~HostedDialog();
    HostedDialog(const HostedDialog&) = delete;
    HostedDialog& operator=(const HostedDialog&) = delete;

    // The dialog the template made (the page of a sheet).
    HWND Window() const;
    // The top-level window: the sheet of a page, otherwise the dialog.
    HWND Top() const;
    // The sheet of a page, or nullptr.
    const PropertySheetPage* Sheet() const { return sheet_.get(); }
    const CreatedDialog* Dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<PropertySheetPage> sheet_;
    std::unique_ptr<CreatedDialog> dialog_;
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

// A window's rectangle in the client coordinates of `dialog`.
RECT RectIn(HWND dialog, HWND window);

// A dialog unit rectangle mapped to pixels for a dialog window.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy);

}  // namespace qorrcja
