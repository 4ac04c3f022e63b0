// Hosting templates as the components do, and reading created controls.
#include "components/hosting.h"

#include "reader/dialog_template.h"
#include "components/module_resources.h"

#include <commctrl.h>
#include <prsht.h>

#include <cwchar>
#include <stdexcept>

namespace qorrcja {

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

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

PropertySheetPage::PropertySheetPage(HMODULE module, WORD id, const Hosting& how)
{
    InitCommonControlsOnce();
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEW(id);
    page.pfnDlgProc = how.proc;
    HPROPSHEETPAGE pages[] = {CreatePropertySheetPageW(&page)};
    if (pages[0] == nullptr)
        throw std::runtime_error("CreatePropertySheetPage failed for " + std::to_string(id));

    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
    header.hwndParent = how.parent;
    header.hInstance = module;
    header.pszCaption = how.sheetCaption;
    header.nPages = 1;
    header.phpage = pages;
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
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
    item.cchTextMax = 255;
    SendMessageW(tab, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return label;
}

CreatedDialog::CreatedDialog(HMODULE module, WORD id, const Hosting& how)
{
    InitCommonControlsOnce();
    auto found = FindView(module, RT_DIALOG, id);
    if (!found)
        throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
    SetLastError(0);
    hwnd_ = CreateDialogIndirectParamW(module, reinterpret_cast<LPCDLGTEMPLATEW>(found->data), how.parent,
                                       how.proc, 0);
    error_ = GetLastError();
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
    auto found = RawResource(module, RT_DIALOG, id);
    if (!found)
        throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
    if (ParseDialog(*found).style & WS_CHILD)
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

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 255);
    return name;
}

std::wstring TextOf(HWND window)
{
    int n = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(n + 2, L'\0');
    GetWindowTextW(window, text.data(), n + 1);
    return text.data();
}

// An item of a combo box; an extended combo box keeps its texts itself (its
// inner combo box draws them).
std::wstring ComboItem(HWND combo, int i)
{
    if (qorrcja::ClassOf(combo) == WC_COMBOBOXEXW) {
        wchar_t buffer[1024] = L"";
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = i;
        item.pszText = buffer;
        item.cchTextMax = int(sizeof buffer / sizeof buffer[0]);
        SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
    if (n == CB_ERR)
        return std::wstring();
    std::wstring text(size_t(n) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return text;
}

std::wstring ListBoxItem(HWND list, int i)
{
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, i, 0);
    if (n == LB_ERR)
        return std::wstring();
    std::wstring text(size_t(n) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return text;
}

std::wstring ListViewItem(HWND view, int i, int column)
{
    wchar_t buffer[1024] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = int(sizeof buffer / sizeof buffer[0]);
    SendMessageW(view, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::wstring TreeItem(HWND tree, HTREEITEM h)
{
    wchar_t buffer[1024] = L"";
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = h;
    item.pszText = buffer;
    item.cchTextMax = int(sizeof buffer / sizeof buffer[0]);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

HTREEITEM NextItem(HWND tree, HTREEITEM from, UINT how)
{
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

RECT RectIn(HWND dialog, HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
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
    for (HWND h : all)
        if (GetParent(h) == dialog)
            direct.push_back(h);
    return direct;
}

RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy)
{
    RECT r{x, y, x + cx, y + cy};
    MapDialogRect(dialog, &r);
    return r;
}

}  // namespace qorrcja
