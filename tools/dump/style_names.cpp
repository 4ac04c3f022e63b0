// The dump's tables of style and flag names.
#include "tools/dump/style_names.h"

#include <cstdio>

namespace qorrcja::dump {

namespace {

// Pads to eight digits and adds no prefix; Named puts the "0x" in front.
std::string Hex8(uint32_t v)
{
    char s[16];
    std::snprintf(s, sizeof s, "%08X", static_cast<unsigned>(v));
    return s;
}

// Mask and value are the same, so an entry matches only when its whole bit pattern is set,
// whatever the other bits hold.
Flags Bits(std::initializer_list<std::pair<uint32_t, const char*>> bits)
{
    Flags out;
    for (auto [bit, name] : bits)
        out.push_back({bit, bit, name});
    return out;
}

// Keeps the left table's entries first. Named walks a table in order, so the order of the operands
// is the order of the names in the dump.
Flags operator+(Flags a, const Flags& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Types: a value in a field of the low bits. Values past the names, like
// the unused button types 12 to 15, are left over and shown in hex.
Flags Types(uint32_t mask, std::initializer_list<const char*> names)
{
    Flags out;
    uint32_t v = 0;
    for (const char* n : names) {
        // A null name leaves its value unnamed, but the count goes on: in kComboBox the null at 0
        // is what gives CBS_SIMPLE the value 1.
        if (n)
            out.push_back({mask, v, n});
        ++v;
    }
    return out;
}

// Window styles shared by dialogs and controls. WS_CAPTION is both border bits.
const Flags kWindowHigh = {
    {0x80000000, 0x80000000, "WS_POPUP"},        {0x40000000, 0x40000000, "WS_CHILD"},
    {0x20000000, 0x20000000, "WS_MINIMIZE"},     {0x10000000, 0x10000000, "WS_VISIBLE"},
    {0x08000000, 0x08000000, "WS_DISABLED"},     {0x04000000, 0x04000000, "WS_CLIPSIBLINGS"},
    {0x02000000, 0x02000000, "WS_CLIPCHILDREN"}, {0x01000000, 0x01000000, "WS_MAXIMIZE"},
    {0x00C00000, 0x00C00000, "WS_CAPTION"},      {0x00C00000, 0x00800000, "WS_BORDER"},
    {0x00C00000, 0x00400000, "WS_DLGFRAME"},     {0x00200000, 0x00200000, "WS_VSCROLL"},
    {0x00100000, 0x00100000, "WS_HSCROLL"},      {0x00080000, 0x00080000, "WS_SYSMENU"},
    {0x00040000, 0x00040000, "WS_THICKFRAME"},
};

}  // namespace

// Names come out in table order, joined by " | ", then the bits no entry claimed as one hex
// number. With kDialogStyles, 0x80C800C0 gives "WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT |
// DS_MODALFRAME".
std::string Named(uint32_t v, const Flags& flags)
{
    std::string out;
    uint32_t left = v;
    for (const auto& f : flags) {
        // The field is compared in the full value, so 0x00C00000 is WS_CAPTION and not also
        // WS_BORDER. The second test keeps bits an earlier entry has claimed from being named
        // twice.
        if ((v & f.mask) != f.value || (f.value & ~left) != 0)
            continue;
        if (f.value == 0 && (left & f.mask) != 0)
            continue;
        out += (out.empty() ? "" : " | ") + std::string(f.name);
        left &= ~f.value;
    }
    // Unnamed bits are kept, so nothing set in the value is lost: 0x0200 with kEdit gives "ES_LEFT
    // | 0x00000200".
    if (left)
        out += (out.empty() ? "0x" : " | 0x") + Hex8(left);
    // "0" appears only when the value is zero and the table has no name for zero; with kButton a
    // zero is "BS_PUSHBUTTON".
    return out.empty() ? "0" : out;
}

// Built from kWindowHigh when the program starts, so that table must stay defined above this one,
// as it must for kControlHigh.
const Flags kDialogStyles = kWindowHigh + Bits({
    {0x00020000, "WS_MINIMIZEBOX"}, {0x00010000, "WS_MAXIMIZEBOX"},
    {0x0001, "DS_ABSALIGN"}, {0x0002, "DS_SYSMODAL"}, {0x0004, "DS_3DLOOK"},
    {0x0008, "DS_FIXEDSYS"}, {0x0010, "DS_NOFAILCREATE"}, {0x0020, "DS_LOCALEDIT"},
    {0x0040, "DS_SETFONT"}, {0x0080, "DS_MODALFRAME"}, {0x0100, "DS_NOIDLEMSG"},
    {0x0200, "DS_SETFOREGROUND"}, {0x0400, "DS_CONTROL"}, {0x0800, "DS_CENTER"},
    {0x1000, "DS_CENTERMOUSE"}, {0x2000, "DS_CONTEXTHELP"},
});
// The bits 0x00020000 and 0x00010000 mean minimize and maximize boxes on a dialog but group and
// tab stop on a control, hence two tables. 0x50010000 here gives "WS_CHILD | WS_VISIBLE |
// WS_TABSTOP".
const Flags kControlHigh = kWindowHigh + Bits({{0x00020000, "WS_GROUP"}, {0x00010000, "WS_TABSTOP"}});

// Combined styles show as their parts: 0x300 is "WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE".
const Flags kExStyles = Bits({
    {0x00000001, "WS_EX_DLGMODALFRAME"}, {0x00000004, "WS_EX_NOPARENTNOTIFY"},
    {0x00000008, "WS_EX_TOPMOST"}, {0x00000010, "WS_EX_ACCEPTFILES"},
    {0x00000020, "WS_EX_TRANSPARENT"}, {0x00000040, "WS_EX_MDICHILD"},
    {0x00000080, "WS_EX_TOOLWINDOW"}, {0x00000100, "WS_EX_WINDOWEDGE"},
    {0x00000200, "WS_EX_CLIENTEDGE"}, {0x00000400, "WS_EX_CONTEXTHELP"},
    {0x00001000, "WS_EX_RIGHT"}, {0x00002000, "WS_EX_RTLREADING"},
    {0x00004000, "WS_EX_LEFTSCROLLBAR"}, {0x00010000, "WS_EX_CONTROLPARENT"},
    {0x00020000, "WS_EX_STATICEDGE"}, {0x00040000, "WS_EX_APPWINDOW"},
    {0x00080000, "WS_EX_LAYERED"}, {0x00100000, "WS_EX_NOINHERITLAYOUT"},
    {0x00400000, "WS_EX_LAYOUTRTL"}, {0x02000000, "WS_EX_COMPOSITED"}, {0x08000000, "WS_EX_NOACTIVATE"},
});

// Position in the list is the type's value, so names must not be moved or removed: 0x2009 is type
// 9 plus 0x2000, "BS_AUTORADIOBUTTON | BS_MULTILINE". The alignments are two-bit fields, where
// both bits set mean centred, not left and right.
const Flags kButton = Types(0xF, {"BS_PUSHBUTTON", "BS_DEFPUSHBUTTON", "BS_CHECKBOX", "BS_AUTOCHECKBOX",
                                  "BS_RADIOBUTTON", "BS_3STATE", "BS_AUTO3STATE", "BS_GROUPBOX",
                                  "BS_USERBUTTON", "BS_AUTORADIOBUTTON", "BS_PUSHBOX", "BS_OWNERDRAW"}) +
    Flags{{0x300, 0x300, "BS_CENTER"}, {0x300, 0x100, "BS_LEFT"}, {0x300, 0x200, "BS_RIGHT"},
          {0xC00, 0xC00, "BS_VCENTER"}, {0xC00, 0x400, "BS_TOP"}, {0xC00, 0x800, "BS_BOTTOM"}} +
    Bits({{0x0020, "BS_LEFTTEXT"}, {0x0040, "BS_ICON"}, {0x0080, "BS_BITMAP"},
          {0x1000, "BS_PUSHLIKE"}, {0x2000, "BS_MULTILINE"}, {0x4000, "BS_NOTIFY"}, {0x8000, "BS_FLAT"}});
// The type takes five bits, and values 19 to 31 have no name. The ellipsis styles share the field
// 0xC000, so 0xC000 is SS_WORDELLIPSIS alone. 0x120E gives "SS_BITMAP | SS_CENTERIMAGE |
// SS_SUNKEN".
const Flags kStatic = Types(0x1F, {"SS_LEFT", "SS_CENTER", "SS_RIGHT", "SS_ICON", "SS_BLACKRECT",
                                   "SS_GRAYRECT", "SS_WHITERECT", "SS_BLACKFRAME", "SS_GRAYFRAME",
                                   "SS_WHITEFRAME", "SS_USERITEM", "SS_SIMPLE", "SS_LEFTNOWORDWRAP",
                                   "SS_OWNERDRAW", "SS_BITMAP", "SS_ENHMETAFILE", "SS_ETCHEDHORZ",
                                   "SS_ETCHEDVERT", "SS_ETCHEDFRAME"}) +
    Flags{{0xC000, 0xC000, "SS_WORDELLIPSIS"}, {0xC000, 0x4000, "SS_ENDELLIPSIS"},
          {0xC000, 0x8000, "SS_PATHELLIPSIS"}} +
    Bits({{0x0040, "SS_REALSIZECONTROL"}, {0x0080, "SS_NOPREFIX"}, {0x0100, "SS_NOTIFY"},
          {0x0200, "SS_CENTERIMAGE"}, {0x0400, "SS_RIGHTJUST"},
          {0x0800, "SS_REALSIZEIMAGE"}, {0x1000, "SS_SUNKEN"}, {0x2000, "SS_EDITCONTROL"}});
// Alignment is a value from 0 to 2, so an edit control without alignment bits still shows ES_LEFT:
// 0x0880 gives "ES_LEFT | ES_AUTOHSCROLL | ES_READONLY".
const Flags kEdit = Types(0x3, {"ES_LEFT", "ES_CENTER", "ES_RIGHT"}) +
    Bits({{0x0004, "ES_MULTILINE"}, {0x0008, "ES_UPPERCASE"}, {0x0010, "ES_LOWERCASE"},
          {0x0020, "ES_PASSWORD"}, {0x0040, "ES_AUTOVSCROLL"}, {0x0080, "ES_AUTOHSCROLL"},
          {0x0100, "ES_NOHIDESEL"}, {0x0400, "ES_OEMCONVERT"}, {0x0800, "ES_READONLY"},
          {0x1000, "ES_WANTRETURN"}, {0x2000, "ES_NUMBER"}});
// Plain bits with no name for zero, so a list box without low style bits adds no name. 0x0003
// gives "LBS_NOTIFY | LBS_SORT".
const Flags kListBox = Bits({
    {0x0001, "LBS_NOTIFY"}, {0x0002, "LBS_SORT"}, {0x0004, "LBS_NOREDRAW"},
    {0x0008, "LBS_MULTIPLESEL"}, {0x0010, "LBS_OWNERDRAWFIXED"},
    {0x0020, "LBS_OWNERDRAWVARIABLE"}, {0x0040, "LBS_HASSTRINGS"},
    {0x0080, "LBS_USETABSTOPS"}, {0x0100, "LBS_NOINTEGRALHEIGHT"},
    {0x0200, "LBS_MULTICOLUMN"}, {0x0400, "LBS_WANTKEYBOARDINPUT"},
    {0x0800, "LBS_EXTENDEDSEL"}, {0x1000, "LBS_DISABLENOSCROLL"},
    {0x2000, "LBS_NODATA"}, {0x4000, "LBS_NOSEL"}, {0x8000, "LBS_COMBOBOX"},
});
// The drop-down kind is a value, not two bits: 3 is CBS_DROPDOWNLIST, not CBS_SIMPLE with
// CBS_DROPDOWN. 0x0103 gives "CBS_DROPDOWNLIST | CBS_SORT".
const Flags kComboBox = Types(0x3, {nullptr, "CBS_SIMPLE", "CBS_DROPDOWN", "CBS_DROPDOWNLIST"}) +
    Bits({{0x0010, "CBS_OWNERDRAWFIXED"}, {0x0020, "CBS_OWNERDRAWVARIABLE"},
          {0x0040, "CBS_AUTOHSCROLL"}, {0x0080, "CBS_OEMCONVERT"}, {0x0100, "CBS_SORT"},
          {0x0200, "CBS_HASSTRINGS"}, {0x0400, "CBS_NOINTEGRALHEIGHT"},
          {0x0800, "CBS_DISABLENOSCROLL"}, {0x2000, "CBS_UPPERCASE"},
          {0x4000, "CBS_LOWERCASE"}});
// Two of the bits carry a double name because Windows reads them by the bar's direction, which
// this table does not look at. A horizontal bar is the absence of SBS_VERT and gets no name.
const Flags kScrollBar = Bits({{0x0001, "SBS_VERT"}, {0x0002, "SBS_TOPALIGN/LEFTALIGN"},
                               {0x0004, "SBS_BOTTOMALIGN/RIGHTALIGN"},
                               {0x0008, "SBS_SIZEBOX"}, {0x0010, "SBS_SIZEGRIP"}});
// The horizontal direction is zero in Windows, so it goes unnamed. TBS_TOP is also the bit for
// ticks on the left of a vertical trackbar.
const Flags kTrackbar = Bits({
    {0x1, "TBS_AUTOTICKS"}, {0x2, "TBS_VERT"}, {0x4, "TBS_TOP"}, {0x8, "TBS_BOTH"}, {0x10, "TBS_NOTICKS"},
    {0x20, "TBS_ENABLESELRANGE"}, {0x40, "TBS_FIXEDLENGTH"}, {0x80, "TBS_NOTHUMB"}, {0x100, "TBS_TOOLTIPS"},
    {0x200, "TBS_REVERSED"}, {0x400, "TBS_DOWNISLEFT"},
});
// The view fills its two-bit field, so exactly one view name is always shown: 0x0005 gives
// "LVS_REPORT | LVS_SINGLESEL".
const Flags kListView = Types(0x3, {"LVS_ICON", "LVS_REPORT", "LVS_SMALLICON", "LVS_LIST"}) +
    Bits({{0x4, "LVS_SINGLESEL"}, {0x8, "LVS_SHOWSELALWAYS"}, {0x10, "LVS_SORTASCENDING"},
          {0x20, "LVS_SORTDESCENDING"}, {0x40, "LVS_SHAREIMAGELISTS"}, {0x80, "LVS_NOLABELWRAP"},
          {0x100, "LVS_AUTOARRANGE"}, {0x200, "LVS_EDITLABELS"}, {0x400, "LVS_OWNERDRAWFIXED"},
          {0x800, "LVS_ALIGNLEFT"}, {0x1000, "LVS_OWNERDATA"}, {0x2000, "LVS_NOSCROLL"},
          {0x4000, "LVS_NOCOLUMNHEADER"}, {0x8000, "LVS_NOSORTHEADER"}});
// The low sixteen bits all have names, so hex can appear only for higher ones.
const Flags kTreeView = Bits({
    {0x1, "TVS_HASBUTTONS"}, {0x2, "TVS_HASLINES"}, {0x4, "TVS_LINESATROOT"}, {0x8, "TVS_EDITLABELS"},
    {0x10, "TVS_DISABLEDRAGDROP"}, {0x20, "TVS_SHOWSELALWAYS"}, {0x40, "TVS_RTLREADING"},
    {0x80, "TVS_NOTOOLTIPS"}, {0x100, "TVS_CHECKBOXES"}, {0x200, "TVS_TRACKSELECT"},
    {0x400, "TVS_SINGLEEXPAND"}, {0x800, "TVS_INFOTIP"}, {0x1000, "TVS_FULLROWSELECT"},
    {0x2000, "TVS_NOSCROLL"}, {0x4000, "TVS_NONEVENHEIGHT"}, {0x8000, "TVS_NOHSCROLL"},
});
// TCS_BOTTOM shares its bit with the right-hand placement of vertical tabs, so 0x0082 reads
// "TCS_BOTTOM | TCS_VERTICAL" for tabs on the right.
const Flags kTab = Bits({
    {0x1, "TCS_SCROLLOPPOSITE"}, {0x2, "TCS_BOTTOM"}, {0x4, "TCS_MULTISELECT"}, {0x8, "TCS_FLATBUTTONS"},
    {0x10, "TCS_FORCEICONLEFT"}, {0x20, "TCS_FORCELABELLEFT"}, {0x40, "TCS_HOTTRACK"}, {0x80, "TCS_VERTICAL"},
    {0x100, "TCS_BUTTONS"}, {0x200, "TCS_MULTILINE"}, {0x400, "TCS_FIXEDWIDTH"}, {0x800, "TCS_RAGGEDRIGHT"},
    {0x1000, "TCS_FOCUSONBUTTONDOWN"}, {0x2000, "TCS_OWNERDRAWFIXED"}, {0x4000, "TCS_TOOLTIPS"},
    {0x8000, "TCS_FOCUSNEVER"},
});
const Flags kFileFlags = Bits({{0x01, "VS_FF_DEBUG"}, {0x02, "VS_FF_PRERELEASE"}, {0x04, "VS_FF_PATCHED"},
                               {0x08, "VS_FF_PRIVATEBUILD"}, {0x10, "VS_FF_INFOINFERRED"},
                               {0x20, "VS_FF_SPECIALBUILD"}});
// Not in numeric order, and the dump follows the table: 0x2102 gives "EXECUTABLE_IMAGE |
// 32BIT_MACHINE | DLL". Sorting the entries would change the text of dumps and make them differ
// from earlier ones.
const Flags kFileCharacteristics = Bits({
    {0x0001, "RELOCS_STRIPPED"}, {0x0002, "EXECUTABLE_IMAGE"}, {0x0004, "LINE_NUMS_STRIPPED"},
    {0x0008, "LOCAL_SYMS_STRIPPED"}, {0x0020, "LARGE_ADDRESS_AWARE"}, {0x0100, "32BIT_MACHINE"},
    {0x0200, "DEBUG_STRIPPED"}, {0x2000, "DLL"}, {0x0080, "BYTES_REVERSED_LO"},
    {0x0400, "REMOVABLE_RUN_FROM_SWAP"}, {0x0800, "NET_RUN_FROM_SWAP"}, {0x1000, "SYSTEM"},
    {0x4000, "UP_SYSTEM_ONLY"}, {0x8000, "BYTES_REVERSED_HI"}});
// The names start at 0x0020; lower bits show as hex. 0x8140 gives "DYNAMIC_BASE | NX_COMPAT |
// TERMINAL_SERVER_AWARE".
const Flags kDllCharacteristics = Bits({
    {0x0020, "HIGH_ENTROPY_VA"}, {0x0040, "DYNAMIC_BASE"}, {0x0080, "FORCE_INTEGRITY"},
    {0x0100, "NX_COMPAT"}, {0x0200, "NO_ISOLATION"}, {0x0400, "NO_SEH"}, {0x0800, "NO_BIND"},
    {0x1000, "APPCONTAINER"}, {0x2000, "WDM_DRIVER"}, {0x4000, "GUARD_CF"},
    {0x8000, "TERMINAL_SERVER_AWARE"}});
// The alignment field 0x00F00000 is a number, not flags, and has no names: 0x40300040 gives
// "INITIALIZED_DATA | READ | 0x00300000".
const Flags kSectionCharacteristics = Bits({
    {0x00000020, "CODE"}, {0x00000040, "INITIALIZED_DATA"}, {0x00000080, "UNINITIALIZED_DATA"},
    {0x00000200, "LNK_INFO"}, {0x00000800, "LNK_REMOVE"}, {0x00001000, "LNK_COMDAT"},
    {0x02000000, "DISCARDABLE"}, {0x04000000, "NOT_CACHED"}, {0x08000000, "NOT_PAGED"},
    {0x10000000, "SHARED"}, {0x20000000, "EXECUTE"}, {0x40000000, "READ"}, {0x80000000, "WRITE"}});

// Menu items: the standard form's flags (MF_POPUP and MF_END are told by
// the item's form), the extended form's type and state.
const Flags kMenuFlags = Bits({
    {0x0001, "MF_GRAYED"}, {0x0002, "MF_DISABLED"}, {0x0004, "MF_BITMAP"}, {0x0008, "MF_CHECKED"},
    {0x0020, "MF_MENUBARBREAK"}, {0x0040, "MF_MENUBREAK"}, {0x0100, "MF_OWNERDRAW"}, {0x4000, "MF_HELP"},
});
// A plain string item has type 0 and so shows as "0".
const Flags kMenuTypes = Bits({
    {0x0004, "MFT_BITMAP"}, {0x0020, "MFT_MENUBARBREAK"}, {0x0040, "MFT_MENUBREAK"},
    {0x0100, "MFT_OWNERDRAW"}, {0x0200, "MFT_RADIOCHECK"}, {0x0800, "MFT_SEPARATOR"},
    {0x2000, "MFT_RIGHTORDER"}, {0x4000, "MFT_RIGHTJUSTIFY"},
});
// Grayed is both low bits together here, unlike the standard form's two separate flags: 0x0003 is
// "MFS_GRAYED", while 0x0001 alone stays "0x00000001".
const Flags kMenuStates = Flags{{0x0003, 0x0003, "MFS_GRAYED"}} + Bits({
    {0x0008, "MFS_CHECKED"}, {0x0080, "MFS_HILITE"}, {0x1000, "MFS_DEFAULT"},
});
// 0x0D gives "FVIRTKEY | FSHIFT | FCONTROL". The bit 0x80, which marks the last entry of an
// accelerator table, has no name and would show as hex.
const Flags kAcceleratorFlags = Bits({
    {0x01, "FVIRTKEY"}, {0x02, "FNOINVERT"}, {0x04, "FSHIFT"}, {0x08, "FCONTROL"}, {0x10, "FALT"},
});

// The names become members of the JSON's "styles" object, so changing one changes what its readers
// must look up. A table not listed here still works with Named but is missing from that JSON. The
// entries point at the tables above instead of copying them.
const std::vector<Table>& Tables()
{
    static const std::vector<Table> tables = {
        {"dialog styles", &kDialogStyles}, {"control styles", &kControlHigh}, {"extended styles", &kExStyles},
        {"button", &kButton}, {"static", &kStatic}, {"edit", &kEdit}, {"list box", &kListBox},
        {"combo box", &kComboBox}, {"scroll bar", &kScrollBar}, {"trackbar", &kTrackbar},
        {"list view", &kListView}, {"tree view", &kTreeView}, {"tab", &kTab}, {"file flags", &kFileFlags},
        {"file characteristics", &kFileCharacteristics}, {"dll characteristics", &kDllCharacteristics},
        {"section characteristics", &kSectionCharacteristics}, {"menu flags", &kMenuFlags},
        {"menu types", &kMenuTypes}, {"menu states", &kMenuStates}, {"accelerator flags", &kAcceleratorFlags},
    };
    return tables;
}

// Gives the layout constants to the names JSON, each under its own name without the leading k, so
// programs reading it need no copy of the numbers.
const std::vector<Metric>& Metrics()
{
    static const std::vector<Metric> metrics{{"groupCaptionInset", kGroupCaptionInset},
                                             {"checkGap", kCheckGap},
                                             {"buttonBorder", kButtonBorder},
                                             {"listTextInset", kListTextInset},
                                             {"labelPadding", kLabelPadding}};
    return metrics;
}

}  // namespace qorrcja::dump
