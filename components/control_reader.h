// Reading created controls back as Windows reports them, from the process
// that made them or from another one, through one interface. The two differ
// only in how a message reaches the control: the common controls take the
// addresses of their structures in the control's own process, so a reader
// in another process passes those structures through a buffer there.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace qorrcja {

class ControlReader {
public:
    virtual ~ControlReader() = default;

    // The longest text an item read gives, in characters.
    static constexpr int kTextChars = 1024;

    // A message whose parameters Windows carries to the control itself (no
    // address, or one of the texts WM_GETTEXT, CB_GETLBTEXT, LB_GETTEXT).
    virtual LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const = 0;

    // A common-control message that takes the address of `item`, a
    // structure with pszText and cchTextMax: the text field points at room
    // for kTextChars characters, and the text the control put there comes
    // back (the message's result in *result when asked).
    template <class Item>
    std::wstring TextThrough(HWND window, UINT message, WPARAM wParam, Item item, LRESULT* result = nullptr) const
    {
        const char* base = reinterpret_cast<const char*>(&item);
        return SendItem(window, message, wParam, &item, sizeof item,
                        reinterpret_cast<const char*>(&item.pszText) - base,
                        reinterpret_cast<const char*>(&item.cchTextMax) - base, result);
    }

protected:
    virtual std::wstring SendItem(HWND window, UINT message, WPARAM wParam, void* item, size_t size,
                                  size_t textField, size_t lengthField, LRESULT* result) const = 0;
};

// Controls of the calling process.
class InProcessReader : public ControlReader {
public:
    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const override;

protected:
    std::wstring SendItem(HWND window, UINT message, WPARAM wParam, void* item, size_t size, size_t textField,
                          size_t lengthField, LRESULT* result) const override;
};
// One for everyone: it holds nothing.
const ControlReader& InProcess();

// Controls of another process, through a buffer allocated there (the
// process handle needs PROCESS_VM_OPERATION, _READ and _WRITE). A control
// that hangs gives up after five seconds and reads as empty.
class RemoteReader : public ControlReader {
public:
    explicit RemoteReader(HANDLE process);
    ~RemoteReader() override;
    RemoteReader(const RemoteReader&) = delete;
    RemoteReader& operator=(const RemoteReader&) = delete;

    // False when the buffer could not be allocated: every item read is empty.
    bool Valid() const { return at_ != nullptr; }
    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const override;

protected:
    std::wstring SendItem(HWND window, UINT message, WPARAM wParam, void* item, size_t size, size_t textField,
                          size_t lengthField, LRESULT* result) const override;

private:
    HANDLE process_;
    char* at_ = nullptr;
};

// A window's class name (GetClassName works across processes).
std::wstring ClassOf(HWND window);
// A window's text, through WM_GETTEXT.
std::wstring TextOf(const ControlReader& reader, HWND window);
std::wstring TextOf(HWND window);

// An item of a created list control as it shows it: of a combo box (of an
// extended one too), of a list box, of a list view (column 0 or a
// sub-item), of a tree; and the tree's neighbours of an item (TVGN_ROOT,
// TVGN_NEXT, TVGN_CHILD, ...). An item that is not there reads as empty.
std::wstring ComboItem(const ControlReader& reader, HWND combo, int i);
std::wstring ListBoxItem(const ControlReader& reader, HWND list, int i);
std::wstring ListViewItem(const ControlReader& reader, HWND view, int i, int column = 0);
std::wstring TreeItem(const ControlReader& reader, HWND tree, HTREEITEM item);
HTREEITEM NextItem(const ControlReader& reader, HWND tree, HTREEITEM from, UINT how);
// The same in the calling process.
std::wstring ComboItem(HWND combo, int i);
std::wstring ListBoxItem(HWND list, int i);
std::wstring ListViewItem(HWND view, int i, int column = 0);
std::wstring TreeItem(HWND tree, HTREEITEM item);
HTREEITEM NextItem(HWND tree, HTREEITEM from, UINT how);

// Every item a list control shows, in the order shown: the items of a combo
// box or list box, one column of a list view, the top-level items of a
// tree; of any other control its text.
std::vector<std::wstring> ShownItems(const ControlReader& reader, HWND control, int column = 0);
// The labels of a tab control's tabs and the column headings of a report
// view, in order.
std::vector<std::wstring> TabLabels(const ControlReader& reader, HWND tab);
std::vector<std::wstring> ColumnHeadings(const ControlReader& reader, HWND view);

// The child windows of a window in creation (z) order, its own children only.
std::vector<HWND> Children(HWND dialog);

}  // namespace qorrcja
