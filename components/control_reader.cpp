// Reading created controls in-process and from another process.
#include "components/control_reader.h"

#include <cstring>

namespace qorrcja {

namespace {

// Where the text goes in a remote buffer: after room for any item structure.
constexpr size_t kTextOffset = 256;

// Patches the text pointer and capacity into a structure seen only as raw bytes, at the offsets
// TextThrough measured. This lets one routine serve every item type whose pszText is a
// wide-character pointer and whose cchTextMax is an int.
void SetTextField(void* item, size_t textField, size_t lengthField, wchar_t* text)
{
    // The capacity given is 1024 while both readers reserve 1025 characters, so one character
    // stays spare for a terminator.
    int length = ControlReader::kTextChars;
    memcpy(static_cast<char*>(item) + textField, &text, sizeof text);
    memcpy(static_cast<char*>(item) + lengthField, &length, sizeof length);
}

}  // namespace

LRESULT InProcessReader::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(window, message, wParam, lParam);
}

// The structure's size goes unused here, because the control reads the item directly at its
// address in this process.
std::wstring InProcessReader::SendItem(HWND window, UINT message, WPARAM wParam, void* item, size_t,
                                       size_t textField, size_t lengthField, LRESULT* result) const
{
    std::wstring text(kTextChars + 1, L'\0');
    SetTextField(item, textField, lengthField, &text[0]);
    LRESULT got = SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(item));
    if (result != nullptr)
        *result = got;
    // Cuts the 1025-character buffer at the first terminator; a control that wrote nothing leaves
    // it all zeros, giving an empty string.
    text.resize(wcslen(text.c_str()));
    return text;
}

const ControlReader& InProcess()
{
    static const InProcessReader reader;
    return reader;
}

// Keeps the process handle without duplicating or closing it, so the caller must leave it open
// until this reader is destroyed.
RemoteReader::RemoteReader(HANDLE process) : process_(process)
{
    // One block holds both parts: the item structure at offset 0 and the text from offset 256.
    // With two-byte characters that makes 256 + 1025 * 2 = 2306 bytes.
    at_ = static_cast<char*>(VirtualAllocEx(process, nullptr, kTextOffset + (kTextChars + 1) * sizeof(wchar_t),
                                            MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteReader::~RemoteReader()
{
    // MEM_RELEASE frees the whole reservation and requires a size of 0.
    if (at_ != nullptr)
        VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
}

LRESULT RemoteReader::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Starts at zero so that a timed-out message reads as 0: a count gives no items, a tree walk
    // ends and a text length gives an empty text.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
    return static_cast<LRESULT>(result);
}

// Copies the item out, sends the message with the remote address, then copies the text back. Every
// call reuses the same remote block, so calls on one reader must not overlap.
std::wstring RemoteReader::SendItem(HWND window, UINT message, WPARAM wParam, void* item, size_t size,
                                    size_t textField, size_t lengthField, LRESULT* result) const
{
    // Set before the early return, so a caller that loops until the result is zero, as ShownItems
    // does, also stops when there is no buffer.
    if (result != nullptr)
        *result = 0;
    // A structure over 256 bytes would run into the text area behind it.
    if (at_ == nullptr || size > kTextOffset)
        return std::wstring();
    auto* text = reinterpret_cast<wchar_t*>(at_ + kTextOffset);
    // The pointer stored in the item is an address in the other process; it must never be
    // dereferenced here.
    SetTextField(item, textField, lengthField, text);
    const wchar_t empty = L'\0';
    WriteProcessMemory(process_, at_, item, size, nullptr);
    // Clears the text left by the previous read, which would otherwise come back as this item's
    // text if the control writes none.
    WriteProcessMemory(process_, text, &empty, sizeof empty, nullptr);
    LRESULT got = Send(window, message, wParam, reinterpret_cast<LPARAM>(at_));
    if (result != nullptr)
        *result = got;
    std::wstring read(kTextChars + 1, L'\0');
    // Reads 1024 of the 1025 characters, so the last one stays zero and wcslen always finds an
    // end.
    ReadProcessMemory(process_, text, &read[0], kTextChars * sizeof(wchar_t), nullptr);
    read.resize(wcslen(read.c_str()));
    return read;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 255);
    return name;
}

std::wstring TextOf(const ControlReader& reader, HWND window)
{
    LRESULT length = reader.Send(window, WM_GETTEXTLENGTH);
    // A length of 5 gives 6 characters, and WM_GETTEXT is told 6 because its count includes the
    // terminator. A zero or negative length still leaves one character to point at.
    std::wstring text(size_t(length > 0 ? length : 0) + 1, L'\0');
    reader.Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    // WM_GETTEXTLENGTH may report more than the text really has, so the string is cut at its
    // actual end.
    text.resize(wcslen(text.c_str()));
    return text;
}

std::wstring TextOf(HWND window)
{
    return TextOf(InProcess(), window);
}

// An extended combo box keeps its texts itself (its inner combo box draws
// them).
std::wstring ComboItem(const ControlReader& reader, HWND combo, int i)
{
    if (ClassOf(combo) == WC_COMBOBOXEXW) {
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = i;
        return reader.TextThrough(combo, CBEM_GETITEMW, 0, item);
    }
    // CB_GETLBTEXT takes no buffer size, so the length has to be asked first; an index out of
    // range gives CB_ERR.
    LRESULT n = reader.Send(combo, CB_GETLBTEXTLEN, i);
    if (n == CB_ERR)
        return std::wstring();
    std::wstring text(size_t(n) + 1, L'\0');
    reader.Send(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return text;
}

std::wstring ListBoxItem(const ControlReader& reader, HWND list, int i)
{
    LRESULT n = reader.Send(list, LB_GETTEXTLEN, i);
    if (n == LB_ERR)
        return std::wstring();
    std::wstring text(size_t(n) + 1, L'\0');
    reader.Send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return text;
}

std::wstring ListViewItem(const ControlReader& reader, HWND view, int i, int column)
{
    // LVM_GETITEMTEXTW takes the row from wParam and only the column from the structure, so no
    // mask is set.
    LVITEMW item{};
    item.iSubItem = column;
    return reader.TextThrough(view, LVM_GETITEMTEXTW, i, item);
}

std::wstring TreeItem(const ControlReader& reader, HWND tree, HTREEITEM h)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = h;
    return reader.TextThrough(tree, TVM_GETITEMW, 0, item);
}

// For TVGN_ROOT the starting item is ignored and may be null; a null result means there is no such
// neighbour.
HTREEITEM NextItem(const ControlReader& reader, HWND tree, HTREEITEM from, UINT how)
{
    return reinterpret_cast<HTREEITEM>(reader.Send(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

std::wstring ComboItem(HWND combo, int i) { return ComboItem(InProcess(), combo, i); }
std::wstring ListBoxItem(HWND list, int i) { return ListBoxItem(InProcess(), list, i); }
std::wstring ListViewItem(HWND view, int i, int column) { return ListViewItem(InProcess(), view, i, column); }
std::wstring TreeItem(HWND tree, HTREEITEM item) { return TreeItem(InProcess(), tree, item); }
HTREEITEM NextItem(HWND tree, HTREEITEM from, UINT how) { return NextItem(InProcess(), tree, from, how); }

// Chooses the messages by window class; the column matters only for a list view.
std::vector<std::wstring> ShownItems(const ControlReader& reader, HWND control, int column)
{
    std::vector<std::wstring> items;
    const std::wstring cls = ClassOf(control);
    if (cls == WC_COMBOBOXEXW) {
        // An extended combo box answers CBEM_GETITEM for its items only.
        for (int i = 0;; ++i) {
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT;
            item.iItem = i;
            LRESULT found = 0;
            std::wstring text = reader.TextThrough(control, CBEM_GETITEMW, 0, item, &found);
            if (!found)
                break;
            items.push_back(text);
        }
    } else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) {
        // An error count of -1 simply runs the loop zero times, as it does for the other counted
        // controls below.
        int count = static_cast<int>(reader.Send(control, CB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            items.push_back(ComboItem(reader, control, i));
    } else if (lstrcmpiW(cls.c_str(), L"ListBox") == 0) {
        int count = static_cast<int>(reader.Send(control, LB_GETCOUNT));
        for (int i = 0; i < count; ++i)
            items.push_back(ListBoxItem(reader, control, i));
    } else if (cls == WC_LISTVIEWW) {
        int count = static_cast<int>(reader.Send(control, LVM_GETITEMCOUNT));
        for (int i = 0; i < count; ++i)
            items.push_back(ListViewItem(reader, control, i, column));
    } else if (cls == WC_TREEVIEWW) {
        // TVGN_NEXT moves between siblings, so starting from the root item the walk never descends
        // into children.
        for (HTREEITEM node = NextItem(reader, control, nullptr, TVGN_ROOT); node != nullptr;
             node = NextItem(reader, control, node, TVGN_NEXT))
            items.push_back(TreeItem(reader, control, node));
    } else {
        items.push_back(TextOf(reader, control));
    }
    return items;
}

std::vector<std::wstring> TabLabels(const ControlReader& reader, HWND tab)
{
    std::vector<std::wstring> labels;
    int count = static_cast<int>(reader.Send(tab, TCM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        labels.push_back(reader.TextThrough(tab, TCM_GETITEMW, i, item));
    }
    return labels;
}

std::vector<std::wstring> ColumnHeadings(const ControlReader& reader, HWND view)
{
    std::vector<std::wstring> headings;
    HWND header = reinterpret_cast<HWND>(reader.Send(view, LVM_GETHEADER));
    // A list view without a header control yields no headings.
    int count = header != nullptr ? static_cast<int>(reader.Send(header, HDM_GETITEMCOUNT)) : 0;
    for (int i = 0; i < count; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        headings.push_back(reader.TextThrough(view, LVM_GETCOLUMNW, i, column));
    }
    return headings;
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
    // EnumChildWindows also reports grandchildren, such as the combo box inside an extended one,
    // so only windows whose parent is the dialog are kept.
    for (HWND h : all)
        if (GetParent(h) == dialog)
            direct.push_back(h);
    return direct;
}

}  // namespace qorrcja
