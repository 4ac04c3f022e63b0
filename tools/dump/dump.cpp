// Writes a resource library as canonical UTF-8 text, one self-describing
// line per field: every resource in type, identifier and language order,
// then the PE image's header flags, sections, exports and imports. Two runs
// on the same file give the same bytes, and a line of a unified diff names
// the resource and the field it belongs to.
//   dump.exe LIBRARY OUTPUT
#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/pe_image.h"
#include "reader/resources.h"
#include "reader/sha256.h"
#include "reader/version_tree.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Hex(uint32_t v, int digits)
{
    char s[16];
    snprintf(s, sizeof s, "%0*X", digits, static_cast<unsigned>(v));
    return s;
}

std::string Lang(WORD lang) { return Hex(lang, 4); }

// Text in double quotes: backslash, quote and control characters escaped,
// everything else as UTF-8.
std::string Quoted(const std::wstring& text)
{
    std::string out = "\"";
    std::wstring run;
    auto flush = [&] {
        out += qorrcja::Utf8(run);
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        const char* named = c == L'\\' ? "\\\\" : c == L'"' ? "\\\"" : c == L'\n' ? "\\n" : c == L'\r' ? "\\r"
                          : c == L'\t' ? "\\t" : nullptr;
        bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        bool paired = surrogate && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (named) {
            flush();
            out += named;
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (surrogate && !paired)) {
            flush();
            out += "\\u" + Hex(c, 4);
        } else if (paired) {
            run += c;
            run += text[++i];
        } else {
            run += c;
        }
    }
    flush();
    return out + "\"";
}

struct Flag {
    uint32_t mask;    // the bits the name stands for
    uint32_t value;   // their value when the name applies
    const char* name;
};

// Names of the flags a value holds, then its leftover bits in hex; "0" for
// no bits at all. A flag with value 0 names a field whose zero means
// something (a button's or static's type).
std::string Flags(uint32_t v, const std::vector<Flag>& flags)
{
    std::string out;
    uint32_t left = v;
    for (const auto& f : flags) {
        if ((v & f.mask) != f.value || (f.value & ~left) != 0)
            continue;
        if (f.value == 0 && (left & f.mask) != 0)
            continue;
        out += (out.empty() ? "" : " | ") + std::string(f.name);
        left &= ~f.value;
    }
    if (left)
        out += (out.empty() ? "0x" : " | 0x") + Hex(left, 8);
    return out.empty() ? "0" : out;
}

std::vector<Flag> Bits(std::initializer_list<std::pair<uint32_t, const char*>> bits)
{
    std::vector<Flag> out;
    for (auto [bit, name] : bits)
        out.push_back({bit, bit, name});
    return out;
}

std::vector<Flag> operator+(std::vector<Flag> a, const std::vector<Flag>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Window styles shared by dialogs and controls. WS_CAPTION is both border bits.
const std::vector<Flag> kWindowHigh = {
    {WS_POPUP, WS_POPUP, "WS_POPUP"},           {WS_CHILD, WS_CHILD, "WS_CHILD"},
    {WS_MINIMIZE, WS_MINIMIZE, "WS_MINIMIZE"},  {WS_VISIBLE, WS_VISIBLE, "WS_VISIBLE"},
    {WS_DISABLED, WS_DISABLED, "WS_DISABLED"},  {WS_CLIPSIBLINGS, WS_CLIPSIBLINGS, "WS_CLIPSIBLINGS"},
    {WS_CLIPCHILDREN, WS_CLIPCHILDREN, "WS_CLIPCHILDREN"}, {WS_MAXIMIZE, WS_MAXIMIZE, "WS_MAXIMIZE"},
    {WS_CAPTION, WS_CAPTION, "WS_CAPTION"},     {WS_CAPTION, WS_BORDER, "WS_BORDER"},
    {WS_CAPTION, WS_DLGFRAME, "WS_DLGFRAME"},   {WS_VSCROLL, WS_VSCROLL, "WS_VSCROLL"},
    {WS_HSCROLL, WS_HSCROLL, "WS_HSCROLL"},     {WS_SYSMENU, WS_SYSMENU, "WS_SYSMENU"},
    {WS_THICKFRAME, WS_THICKFRAME, "WS_THICKFRAME"},
};
const std::vector<Flag> kDialogStyles = kWindowHigh + Bits({
    {WS_MINIMIZEBOX, "WS_MINIMIZEBOX"}, {WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX"},
    {DS_ABSALIGN, "DS_ABSALIGN"}, {DS_SYSMODAL, "DS_SYSMODAL"}, {DS_3DLOOK, "DS_3DLOOK"},
    {DS_FIXEDSYS, "DS_FIXEDSYS"}, {DS_NOFAILCREATE, "DS_NOFAILCREATE"}, {DS_LOCALEDIT, "DS_LOCALEDIT"},
    {DS_SETFONT, "DS_SETFONT"}, {DS_MODALFRAME, "DS_MODALFRAME"}, {DS_NOIDLEMSG, "DS_NOIDLEMSG"},
    {DS_SETFOREGROUND, "DS_SETFOREGROUND"}, {DS_CONTROL, "DS_CONTROL"}, {DS_CENTER, "DS_CENTER"},
    {DS_CENTERMOUSE, "DS_CENTERMOUSE"}, {DS_CONTEXTHELP, "DS_CONTEXTHELP"},
});
const std::vector<Flag> kControlHigh = kWindowHigh + Bits({{WS_GROUP, "WS_GROUP"}, {WS_TABSTOP, "WS_TABSTOP"}});

const std::vector<Flag> kExStyles = Bits({
    {WS_EX_DLGMODALFRAME, "WS_EX_DLGMODALFRAME"}, {WS_EX_NOPARENTNOTIFY, "WS_EX_NOPARENTNOTIFY"},
    {WS_EX_TOPMOST, "WS_EX_TOPMOST"}, {WS_EX_ACCEPTFILES, "WS_EX_ACCEPTFILES"},
    {WS_EX_TRANSPARENT, "WS_EX_TRANSPARENT"}, {WS_EX_MDICHILD, "WS_EX_MDICHILD"},
    {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"}, {WS_EX_WINDOWEDGE, "WS_EX_WINDOWEDGE"},
    {WS_EX_CLIENTEDGE, "WS_EX_CLIENTEDGE"}, {WS_EX_CONTEXTHELP, "WS_EX_CONTEXTHELP"},
    {WS_EX_RIGHT, "WS_EX_RIGHT"}, {WS_EX_RTLREADING, "WS_EX_RTLREADING"},
    {WS_EX_LEFTSCROLLBAR, "WS_EX_LEFTSCROLLBAR"}, {WS_EX_CONTROLPARENT, "WS_EX_CONTROLPARENT"},
    {WS_EX_STATICEDGE, "WS_EX_STATICEDGE"}, {WS_EX_APPWINDOW, "WS_EX_APPWINDOW"},
    {0x00080000, "WS_EX_LAYERED"}, {0x00100000, "WS_EX_NOINHERITLAYOUT"},
    {0x00400000, "WS_EX_LAYOUTRTL"}, {0x02000000, "WS_EX_COMPOSITED"}, {0x08000000, "WS_EX_NOACTIVATE"},
});

// Types: a value in a field of the low bits. Values past the names, like
// the unused button types 12 to 15, are left over and shown in hex.
std::vector<Flag> Types(uint32_t mask, std::initializer_list<const char*> names)
{
    std::vector<Flag> out;
    uint32_t v = 0;
    for (const char* n : names) {
        if (n)
            out.push_back({mask, v, n});
        ++v;
    }
    return out;
}

const std::vector<Flag> kButton = Types(0xF, {"BS_PUSHBUTTON", "BS_DEFPUSHBUTTON", "BS_CHECKBOX", "BS_AUTOCHECKBOX",
                                              "BS_RADIOBUTTON", "BS_3STATE", "BS_AUTO3STATE", "BS_GROUPBOX",
                                              "BS_USERBUTTON", "BS_AUTORADIOBUTTON", "BS_PUSHBOX", "BS_OWNERDRAW"}) +
    std::vector<Flag>{{0x300, 0x300, "BS_CENTER"}, {0x300, 0x100, "BS_LEFT"}, {0x300, 0x200, "BS_RIGHT"},
                      {0xC00, 0xC00, "BS_VCENTER"}, {0xC00, 0x400, "BS_TOP"}, {0xC00, 0x800, "BS_BOTTOM"}} +
    Bits({{BS_LEFTTEXT, "BS_LEFTTEXT"}, {BS_ICON, "BS_ICON"}, {BS_BITMAP, "BS_BITMAP"},
          {BS_PUSHLIKE, "BS_PUSHLIKE"}, {BS_MULTILINE, "BS_MULTILINE"}, {BS_NOTIFY, "BS_NOTIFY"},
          {BS_FLAT, "BS_FLAT"}});
const std::vector<Flag> kStatic = Types(0x1F, {"SS_LEFT", "SS_CENTER", "SS_RIGHT", "SS_ICON", "SS_BLACKRECT",
                                               "SS_GRAYRECT", "SS_WHITERECT", "SS_BLACKFRAME", "SS_GRAYFRAME",
                                               "SS_WHITEFRAME", "SS_USERITEM", "SS_SIMPLE", "SS_LEFTNOWORDWRAP",
                                               "SS_OWNERDRAW", "SS_BITMAP", "SS_ENHMETAFILE", "SS_ETCHEDHORZ",
                                               "SS_ETCHEDVERT", "SS_ETCHEDFRAME"}) +
    std::vector<Flag>{{0xC000, 0xC000, "SS_WORDELLIPSIS"}, {0xC000, 0x4000, "SS_ENDELLIPSIS"},
                      {0xC000, 0x8000, "SS_PATHELLIPSIS"}} +
    Bits({{SS_REALSIZECONTROL, "SS_REALSIZECONTROL"}, {SS_NOPREFIX, "SS_NOPREFIX"}, {SS_NOTIFY, "SS_NOTIFY"},
          {SS_CENTERIMAGE, "SS_CENTERIMAGE"}, {SS_RIGHTJUST, "SS_RIGHTJUST"},
          {SS_REALSIZEIMAGE, "SS_REALSIZEIMAGE"}, {SS_SUNKEN, "SS_SUNKEN"}, {SS_EDITCONTROL, "SS_EDITCONTROL"}});
const std::vector<Flag> kEdit = Types(0x3, {"ES_LEFT", "ES_CENTER", "ES_RIGHT"}) +
    Bits({{ES_MULTILINE, "ES_MULTILINE"}, {ES_UPPERCASE, "ES_UPPERCASE"}, {ES_LOWERCASE, "ES_LOWERCASE"},
          {ES_PASSWORD, "ES_PASSWORD"}, {ES_AUTOVSCROLL, "ES_AUTOVSCROLL"}, {ES_AUTOHSCROLL, "ES_AUTOHSCROLL"},
          {ES_NOHIDESEL, "ES_NOHIDESEL"}, {ES_OEMCONVERT, "ES_OEMCONVERT"}, {ES_READONLY, "ES_READONLY"},
          {ES_WANTRETURN, "ES_WANTRETURN"}, {ES_NUMBER, "ES_NUMBER"}});
const std::vector<Flag> kListBox = Bits({
    {LBS_NOTIFY, "LBS_NOTIFY"}, {LBS_SORT, "LBS_SORT"}, {LBS_NOREDRAW, "LBS_NOREDRAW"},
    {LBS_MULTIPLESEL, "LBS_MULTIPLESEL"}, {LBS_OWNERDRAWFIXED, "LBS_OWNERDRAWFIXED"},
    {LBS_OWNERDRAWVARIABLE, "LBS_OWNERDRAWVARIABLE"}, {LBS_HASSTRINGS, "LBS_HASSTRINGS"},
    {LBS_USETABSTOPS, "LBS_USETABSTOPS"}, {LBS_NOINTEGRALHEIGHT, "LBS_NOINTEGRALHEIGHT"},
    {LBS_MULTICOLUMN, "LBS_MULTICOLUMN"}, {LBS_WANTKEYBOARDINPUT, "LBS_WANTKEYBOARDINPUT"},
    {LBS_EXTENDEDSEL, "LBS_EXTENDEDSEL"}, {LBS_DISABLENOSCROLL, "LBS_DISABLENOSCROLL"},
    {LBS_NODATA, "LBS_NODATA"}, {LBS_NOSEL, "LBS_NOSEL"}, {LBS_COMBOBOX, "LBS_COMBOBOX"},
});
const std::vector<Flag> kComboBox = Types(0x3, {nullptr, "CBS_SIMPLE", "CBS_DROPDOWN", "CBS_DROPDOWNLIST"}) +
    Bits({{CBS_OWNERDRAWFIXED, "CBS_OWNERDRAWFIXED"}, {CBS_OWNERDRAWVARIABLE, "CBS_OWNERDRAWVARIABLE"},
          {CBS_AUTOHSCROLL, "CBS_AUTOHSCROLL"}, {CBS_OEMCONVERT, "CBS_OEMCONVERT"}, {CBS_SORT, "CBS_SORT"},
          {CBS_HASSTRINGS, "CBS_HASSTRINGS"}, {CBS_NOINTEGRALHEIGHT, "CBS_NOINTEGRALHEIGHT"},
          {CBS_DISABLENOSCROLL, "CBS_DISABLENOSCROLL"}, {CBS_UPPERCASE, "CBS_UPPERCASE"},
          {CBS_LOWERCASE, "CBS_LOWERCASE"}});
const std::vector<Flag> kScrollBar = Bits({{SBS_VERT, "SBS_VERT"}, {SBS_TOPALIGN, "SBS_TOPALIGN/LEFTALIGN"},
                                           {SBS_BOTTOMALIGN, "SBS_BOTTOMALIGN/RIGHTALIGN"},
                                           {SBS_SIZEBOX, "SBS_SIZEBOX"}, {SBS_SIZEGRIP, "SBS_SIZEGRIP"}});
const std::vector<Flag> kTrackbar = Bits({
    {0x1, "TBS_AUTOTICKS"}, {0x2, "TBS_VERT"}, {0x4, "TBS_TOP"}, {0x8, "TBS_BOTH"}, {0x10, "TBS_NOTICKS"},
    {0x20, "TBS_ENABLESELRANGE"}, {0x40, "TBS_FIXEDLENGTH"}, {0x80, "TBS_NOTHUMB"}, {0x100, "TBS_TOOLTIPS"},
    {0x200, "TBS_REVERSED"}, {0x400, "TBS_DOWNISLEFT"},
});
const std::vector<Flag> kListView = Types(0x3, {"LVS_ICON", "LVS_REPORT", "LVS_SMALLICON", "LVS_LIST"}) +
    Bits({{0x4, "LVS_SINGLESEL"}, {0x8, "LVS_SHOWSELALWAYS"}, {0x10, "LVS_SORTASCENDING"},
          {0x20, "LVS_SORTDESCENDING"}, {0x40, "LVS_SHAREIMAGELISTS"}, {0x80, "LVS_NOLABELWRAP"},
          {0x100, "LVS_AUTOARRANGE"}, {0x200, "LVS_EDITLABELS"}, {0x400, "LVS_OWNERDRAWFIXED"},
          {0x800, "LVS_ALIGNLEFT"}, {0x1000, "LVS_OWNERDATA"}, {0x2000, "LVS_NOSCROLL"},
          {0x4000, "LVS_NOCOLUMNHEADER"}, {0x8000, "LVS_NOSORTHEADER"}});
const std::vector<Flag> kTreeView = Bits({
    {0x1, "TVS_HASBUTTONS"}, {0x2, "TVS_HASLINES"}, {0x4, "TVS_LINESATROOT"}, {0x8, "TVS_EDITLABELS"},
    {0x10, "TVS_DISABLEDRAGDROP"}, {0x20, "TVS_SHOWSELALWAYS"}, {0x40, "TVS_RTLREADING"},
    {0x80, "TVS_NOTOOLTIPS"}, {0x100, "TVS_CHECKBOXES"}, {0x200, "TVS_TRACKSELECT"},
    {0x400, "TVS_SINGLEEXPAND"}, {0x800, "TVS_INFOTIP"}, {0x1000, "TVS_FULLROWSELECT"},
    {0x2000, "TVS_NOSCROLL"}, {0x4000, "TVS_NONEVENHEIGHT"}, {0x8000, "TVS_NOHSCROLL"},
});
const std::vector<Flag> kTab = Bits({
    {0x1, "TCS_SCROLLOPPOSITE"}, {0x2, "TCS_BOTTOM"}, {0x4, "TCS_MULTISELECT"}, {0x8, "TCS_FLATBUTTONS"},
    {0x10, "TCS_FORCEICONLEFT"}, {0x20, "TCS_FORCELABELLEFT"}, {0x40, "TCS_HOTTRACK"}, {0x80, "TCS_VERTICAL"},
    {0x100, "TCS_BUTTONS"}, {0x200, "TCS_MULTILINE"}, {0x400, "TCS_FIXEDWIDTH"}, {0x800, "TCS_RAGGEDRIGHT"},
    {0x1000, "TCS_FOCUSONBUTTONDOWN"}, {0x2000, "TCS_OWNERDRAWFIXED"}, {0x4000, "TCS_TOOLTIPS"},
    {0x8000, "TCS_FOCUSNEVER"},
});

std::wstring Lower(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

// The low-word style names of a control's class; empty for unknown classes,
// whose low bits are shown in hex.
const std::vector<Flag>* ClassStyles(const qorrcja::SzOrOrd& cls)
{
    static const std::vector<Flag> none;
    if (cls.isOrdinal) {
        switch (cls.ordinal) {
        case qorrcja::kButton: return &kButton;
        case qorrcja::kEdit: return &kEdit;
        case qorrcja::kStatic: return &kStatic;
        case qorrcja::kListBox: return &kListBox;
        case qorrcja::kScrollBar: return &kScrollBar;
        case qorrcja::kComboBox: return &kComboBox;
        }
        return &none;
    }
    const std::wstring n = Lower(cls.text);
    if (n == L"button") return &kButton;
    if (n == L"edit") return &kEdit;
    if (n == L"static") return &kStatic;
    if (n == L"listbox") return &kListBox;
    if (n == L"scrollbar") return &kScrollBar;
    if (n == L"combobox" || n == L"comboboxex32") return &kComboBox;
    if (n == L"msctls_trackbar32") return &kTrackbar;
    if (n == L"syslistview32") return &kListView;
    if (n == L"systreeview32") return &kTreeView;
    if (n == L"systabcontrol32") return &kTab;
    return &none;
}

std::string ControlStyle(const qorrcja::ControlTemplate& c)
{
    std::string high = Flags(c.style & 0xFFFF0000u, kControlHigh);
    std::string low = Flags(c.style & 0xFFFFu, *ClassStyles(c.windowClass));
    if (low == "0")
        return high;
    return high == "0" ? low : high + " | " + low;
}

std::string NameOrOrdinal(const qorrcja::SzOrOrd& v, bool isClass)
{
    if (!v.isOrdinal)
        return Quoted(v.text);
    if (isClass) {
        const char* names[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
        if (v.ordinal >= 0x80 && v.ordinal <= 0x85)
            return std::string(names[v.ordinal - 0x80]) + " (ordinal 0x" + Hex(v.ordinal, 4) + ")";
    }
    return "ordinal " + std::to_string(v.ordinal);
}

std::string ControlId(const qorrcja::DialogTemplate& t, DWORD id)
{
    if (id == qorrcja::MinusOne(t))
        return "-1";
    return std::to_string(t.extended ? static_cast<int32_t>(id) : static_cast<int16_t>(id));
}

class Dump {
public:
    explicit Dump(HMODULE module) : m_(module) {}

    void Line(const std::string& key, const std::string& value) { out_ += key + ": " + value + "\n"; }
    const std::string& Text() const { return out_; }

    void Resources()
    {
        std::vector<std::wstring> named;
        std::vector<WORD> types;
        for (ULONG_PTR type : qorrcja::ResourceTypes(m_, &named))
            if (type != qorrcja::kNamedType)
                types.push_back(static_cast<WORD>(type));
        std::sort(types.begin(), types.end());
        for (const auto& n : named)
            Line("type " + Quoted(n), "named type, not read");
        for (WORD type : types) {
            LPCWSTR t = MAKEINTRESOURCEW(type);
            for (const auto& n : qorrcja::NamedResources(m_, t))
                Line(TypeName(type) + " " + Quoted(n), "named resource, not read");
            auto ids = qorrcja::ResourceIds(m_, t);
            std::sort(ids.begin(), ids.end());
            for (WORD id : ids) {
                auto langs = qorrcja::ResourceLanguages(m_, t, id);
                std::sort(langs.begin(), langs.end());
                for (WORD lang : langs) {
                    auto raw = qorrcja::RawResource(m_, t, id, lang);
                    if (!raw) {
                        Line(TypeName(type) + " " + std::to_string(id) + " " + Lang(lang), "listed but not found");
                        continue;
                    }
                    One(type, id, lang, *raw);
                }
            }
        }
    }

    void Image(const std::vector<uint8_t>& file)
    {
        auto pe = qorrcja::ParsePe(file);
        if (!pe) {
            Line("pe", "not a readable 32-bit PE image");
            return;
        }
        Line("pe machine", Hex(pe->machine, 4) + (pe->machine == IMAGE_FILE_MACHINE_I386 ? " i386" : ""));
        Line("pe characteristics", Flags(pe->characteristics, Bits({
            {IMAGE_FILE_RELOCS_STRIPPED, "RELOCS_STRIPPED"}, {IMAGE_FILE_EXECUTABLE_IMAGE, "EXECUTABLE_IMAGE"},
            {IMAGE_FILE_LINE_NUMS_STRIPPED, "LINE_NUMS_STRIPPED"}, {IMAGE_FILE_LOCAL_SYMS_STRIPPED, "LOCAL_SYMS_STRIPPED"},
            {IMAGE_FILE_LARGE_ADDRESS_AWARE, "LARGE_ADDRESS_AWARE"}, {IMAGE_FILE_32BIT_MACHINE, "32BIT_MACHINE"},
            {IMAGE_FILE_DEBUG_STRIPPED, "DEBUG_STRIPPED"}, {IMAGE_FILE_DLL, "DLL"}, {0x0080, "BYTES_REVERSED_LO"},
            {IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP, "REMOVABLE_RUN_FROM_SWAP"}, {IMAGE_FILE_NET_RUN_FROM_SWAP, "NET_RUN_FROM_SWAP"},
            {IMAGE_FILE_SYSTEM, "SYSTEM"}, {IMAGE_FILE_UP_SYSTEM_ONLY, "UP_SYSTEM_ONLY"}, {0x8000, "BYTES_REVERSED_HI"}})));
        Line("pe time stamp", Hex(pe->timeDateStamp, 8));
        Line("pe optional header magic", Hex(pe->magic, 4));
        Line("pe image base", Hex(pe->imageBase, 8));
        Line("pe alignment", "section " + Hex(pe->sectionAlignment, 4) + " file " + Hex(pe->fileAlignment, 4));
        Line("pe os version", std::to_string(pe->osMajor) + "." + std::to_string(pe->osMinor));
        Line("pe image version", std::to_string(pe->imageMajor) + "." + std::to_string(pe->imageMinor));
        const char* subsystems[] = {"UNKNOWN", "NATIVE", "WINDOWS_GUI", "WINDOWS_CUI"};
        Line("pe subsystem", std::to_string(pe->subsystem) + " " +
                                 (pe->subsystem < 4 ? subsystems[pe->subsystem] : "other") + " " +
                                 std::to_string(pe->subsystemMajor) + "." + std::to_string(pe->subsystemMinor));
        Line("pe dll characteristics", Flags(pe->dllCharacteristics, Bits({
            {0x0020, "HIGH_ENTROPY_VA"}, {0x0040, "DYNAMIC_BASE"}, {0x0080, "FORCE_INTEGRITY"},
            {0x0100, "NX_COMPAT"}, {0x0200, "NO_ISOLATION"}, {0x0400, "NO_SEH"}, {0x0800, "NO_BIND"},
            {0x1000, "APPCONTAINER"}, {0x2000, "WDM_DRIVER"}, {0x4000, "GUARD_CF"},
            {0x8000, "TERMINAL_SERVER_AWARE"}})));
        Line("pe checksum", pe->checksum ? "set" : "zero");
        const char* directories[] = {"EXPORT", "IMPORT", "RESOURCE", "EXCEPTION", "SECURITY", "BASERELOC",
                                     "DEBUG", "ARCHITECTURE", "GLOBALPTR", "TLS", "LOAD_CONFIG", "BOUND_IMPORT",
                                     "IAT", "DELAY_IMPORT", "COM_DESCRIPTOR", "RESERVED"};
        std::string present;
        for (size_t i = 0; i < pe->directories.size(); ++i)
            if (pe->directories[i].rva || pe->directories[i].size)
                present += (present.empty() ? "" : " ") + std::string(directories[i]);
        Line("pe directories", present.empty() ? "none" : present);
        Line("pe sections", std::to_string(pe->sections.size()));
        for (size_t i = 0; i < pe->sections.size(); ++i) {
            const auto& s = pe->sections[i];
            Line("pe section " + std::to_string(i + 1) + " " + s.name, Flags(s.characteristics, Bits({
                {IMAGE_SCN_CNT_CODE, "CODE"}, {IMAGE_SCN_CNT_INITIALIZED_DATA, "INITIALIZED_DATA"},
                {IMAGE_SCN_CNT_UNINITIALIZED_DATA, "UNINITIALIZED_DATA"}, {IMAGE_SCN_LNK_INFO, "LNK_INFO"},
                {IMAGE_SCN_LNK_REMOVE, "LNK_REMOVE"}, {IMAGE_SCN_LNK_COMDAT, "LNK_COMDAT"},
                {IMAGE_SCN_MEM_DISCARDABLE, "DISCARDABLE"}, {IMAGE_SCN_MEM_NOT_CACHED, "NOT_CACHED"},
                {IMAGE_SCN_MEM_NOT_PAGED, "NOT_PAGED"}, {IMAGE_SCN_MEM_SHARED, "SHARED"},
                {IMAGE_SCN_MEM_EXECUTE, "EXECUTE"}, {IMAGE_SCN_MEM_READ, "READ"}, {IMAGE_SCN_MEM_WRITE, "WRITE"}})));
        }
        Line("export dll name", Quoted(qorrcja::Wide(pe->exportName.c_str())));
        for (const auto& e : pe->exports)
            Line("export " + std::to_string(e.ordinal),
                 (e.name.empty() ? "(by ordinal)" : e.name) + (e.forwarder.empty() ? "" : " -> " + e.forwarder));
        for (const auto& i : pe->imports)
            for (const auto& name : i.names)
                Line("import " + i.dll + " " + name, "imported");
    }

private:
    static std::string TypeName(WORD type)
    {
        switch (type) {
        case 1: return "cursor";
        case 2: return "bitmap";
        case 3: return "icon";
        case 4: return "menu";
        case 5: return "dialog";
        case 6: return "string";
        case 9: return "accelerators";
        case 10: return "rcdata";
        case 12: return "cursor-group";
        case 14: return "icon-group";
        case 16: return "version";
        case 24: return "manifest";
        }
        return "type-" + std::to_string(type);
    }

    static std::string Picture(const qorrcja::Dib& d)
    {
        std::string s = std::to_string(d.width) + "x" + std::to_string(d.rows) + " " + std::to_string(d.bpp) + "bpp";
        if (d.height < 0)
            s += " top-down";
        if (d.compression != BI_RGB)
            s += " compression " + std::to_string(d.compression);
        if (d.planes != 1)
            s += " planes " + std::to_string(d.planes);
        s += " palette " + std::to_string(d.palette.size());
        if (d.clrUsed)
            s += " (clrused " + std::to_string(d.clrUsed) + ")";
        if (d.headerSize != 40)
            s += " header " + std::to_string(d.headerSize);
        return s;
    }

    static std::string Hashed(const std::vector<uint8_t>& raw)
    {
        return "bytes " + std::to_string(raw.size()) + " sha256 " + qorrcja::Sha256Hex(raw);
    }

    void One(WORD type, WORD id, WORD lang, const std::vector<uint8_t>& raw)
    {
        const std::string name = TypeName(type) + " " + std::to_string(id) + " " + Lang(lang);
        switch (type) {
        case 1: {   // RT_CURSOR
            auto c = qorrcja::ParseCursorImage(raw);
            if (!c)
                return Line(name, "malformed, " + Hashed(raw));
            return Line(name, Picture(c->dib) + " hot spot " + std::to_string(c->hotX) + " " +
                                  std::to_string(c->hotY) + " " + Hashed(raw));
        }
        case 2:     // RT_BITMAP
        case 3: {   // RT_ICON
            auto d = qorrcja::ParseDib(raw, type == 3);
            return Line(name, (d ? Picture(*d) : std::string("malformed")) + " " + Hashed(raw));
        }
        case 5:
            return Dialog(name, raw);
        case 6: {
            // Entries of count 0 are absent; the lines name only what is there.
            for (const auto& [sid, text] : qorrcja::BlockStrings(raw, id))
                Line("string " + std::to_string(sid) + " " + Lang(lang), Quoted(text));
            return;
        }
        case 12:
        case 14:
            return Group(name, raw, type == 12);
        case 16:
            return Version(name, raw);
        }
        Line(name, Hashed(raw));
    }

    void Dialog(const std::string& name, const std::vector<uint8_t>& raw)
    {
        qorrcja::DialogTemplate t;
        try {
            t = qorrcja::ParseDialog(raw);
        } catch (const std::exception& e) {
            return Line(name, std::string("malformed: ") + e.what());
        }
        Line(name + " form", t.extended ? "extended" : "standard");
        Line(name + " style", Flags(t.style, kDialogStyles));
        Line(name + " exstyle", Flags(t.exStyle, kExStyles));
        if (t.extended)
            Line(name + " help id", std::to_string(t.helpId));
        if (t.style & DS_SETFONT) {
            std::string font = std::to_string(t.pointSize) + " pt " + Quoted(t.face);
            if (t.extended)
                font += " weight " + std::to_string(t.weight) + " italic " + std::to_string(t.italic) +
                        " charset " + std::to_string(t.charset);
            Line(name + " font", font);
        }
        if (!t.menu.Empty())
            Line(name + " menu", NameOrOrdinal(t.menu, false));
        if (!t.windowClass.Empty())
            Line(name + " class", NameOrOrdinal(t.windowClass, true));
        Line(name + " caption", Quoted(t.caption));
        Line(name + " rect", std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.cx) + " " +
                                 std::to_string(t.cy));
        Line(name + " controls", std::to_string(t.controls.size()));
        for (size_t i = 0; i < t.controls.size(); ++i) {
            const auto& c = t.controls[i];
            const std::string cn = name + " control " + std::to_string(i + 1) + " (id " + ControlId(t, c.id) + ")";
            Line(cn + " class", NameOrOrdinal(c.windowClass, true));
            Line(cn + " text", NameOrOrdinal(c.text, false));
            Line(cn + " rect", std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.cx) + " " +
                                   std::to_string(c.cy));
            Line(cn + " style", ControlStyle(c));
            Line(cn + " exstyle", Flags(c.exStyle, kExStyles));
            if (c.helpId)
                Line(cn + " help id", std::to_string(c.helpId));
            if (c.extraBytes)
                Line(cn + " creation data", std::to_string(c.extraBytes) + " bytes");
        }
        if (t.bytesParsed < raw.size())
            Line(name + " trailing bytes", std::to_string(raw.size() - t.bytesParsed));
    }

    void Group(const std::string& name, const std::vector<uint8_t>& raw, bool cursor)
    {
        auto dir = qorrcja::ParseGroupDirectory(raw, cursor);
        if (!dir)
            return Line(name, "malformed, " + Hashed(raw));
        Line(name, "type " + std::to_string(dir->type) + (dir->reserved ? " reserved " + std::to_string(dir->reserved) : "") +
                       ", " + std::to_string(dir->entries.size()) + " entries");
        for (size_t i = 0; i < dir->entries.size(); ++i) {
            const auto& e = dir->entries[i];
            std::string v = (cursor ? "cursor " : "icon ") + std::to_string(e.image) + ": " + std::to_string(e.width) +
                            "x" + std::to_string(e.height);
            if (!cursor)
                v += " colours " + std::to_string(e.colourCount) +
                     (e.reserved ? " reserved " + std::to_string(e.reserved) : "");
            v += " planes " + std::to_string(e.planes) + " " + std::to_string(e.bitCount) + "bpp bytes " +
                 std::to_string(e.bytes);
            // The image itself, with its hash, is on its own line under its type.
            auto image = qorrcja::RawResource(m_, MAKEINTRESOURCEW(cursor ? 1 : 3), e.image);
            if (!image)
                v += " (image absent)";
            else if (image->size() != e.bytes)
                v += " (image holds " + std::to_string(image->size()) + ")";
            else
                v += " sha256 " + qorrcja::Sha256Hex(*image);
            Line(name + " entry " + std::to_string(i + 1), v);
        }
    }

    static std::string Version4(DWORD ms, DWORD ls)
    {
        return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms)) + "." + std::to_string(HIWORD(ls)) +
               "." + std::to_string(LOWORD(ls));
    }

    void Version(const std::string& name, const std::vector<uint8_t>& raw)
    {
        Line(name, Hashed(raw));
        auto root = qorrcja::ParseVersionTree(raw);
        if (!root)
            return Line(name + " tree", "malformed");
        Line(name + " root", Quoted(root->key));
        if (auto f = qorrcja::FixedFileInfo(*root)) {
            Line(name + " fixed signature", Hex(f->dwSignature, 8));
            Line(name + " fixed struct version", Hex(f->dwStrucVersion, 8));
            Line(name + " fixed file version", Version4(f->dwFileVersionMS, f->dwFileVersionLS));
            Line(name + " fixed product version", Version4(f->dwProductVersionMS, f->dwProductVersionLS));
            Line(name + " fixed flags", Flags(f->dwFileFlags, Bits({{VS_FF_DEBUG, "VS_FF_DEBUG"},
                {VS_FF_PRERELEASE, "VS_FF_PRERELEASE"}, {VS_FF_PATCHED, "VS_FF_PATCHED"},
                {VS_FF_PRIVATEBUILD, "VS_FF_PRIVATEBUILD"}, {VS_FF_INFOINFERRED, "VS_FF_INFOINFERRED"},
                {VS_FF_SPECIALBUILD, "VS_FF_SPECIALBUILD"}})) + " of mask " + Hex(f->dwFileFlagsMask, 8));
            Line(name + " fixed os", Hex(f->dwFileOS, 8) + (f->dwFileOS == VOS_NT_WINDOWS32 ? " VOS_NT_WINDOWS32" : ""));
            const char* types[] = {"VFT_UNKNOWN", "VFT_APP", "VFT_DLL", "VFT_DRV", "VFT_FONT", "VFT_VXD", "6", "VFT_STATIC_LIB"};
            Line(name + " fixed type", std::string(f->dwFileType < 8 ? types[f->dwFileType] : "other") +
                                           " subtype " + std::to_string(f->dwFileSubtype));
            Line(name + " fixed date", Hex(f->dwFileDateMS, 8) + " " + Hex(f->dwFileDateLS, 8));
        } else {
            Line(name + " fixed", root->value.empty() ? "none" : "unreadable, " + std::to_string(root->value.size()) + " bytes");
        }
        // The root's children in stored order: translations and their tables.
        for (size_t i = 0; i < root->children.size(); ++i) {
            const auto& node = root->children[i];
            const std::string nn = name + " node " + std::to_string(i + 1) + " " + qorrcja::Utf8(node.key);
            if (node.key == L"VarFileInfo") {
                for (const auto& var : node.children) {
                    std::string pairs;
                    for (size_t k = 0; k + 4 <= var.value.size(); k += 4)
                        pairs += (pairs.empty() ? "" : " ") + Hex(var.value[k] | var.value[k + 1] << 8, 4) + " " +
                                 Hex(var.value[k + 2] | var.value[k + 3] << 8, 4);
                    Line(nn + " " + qorrcja::Utf8(var.key), pairs.empty() ? "none" : pairs);
                }
            } else if (node.key == L"StringFileInfo") {
                for (const auto& table : node.children) {
                    Line(nn + " table " + qorrcja::Utf8(table.key), std::to_string(table.children.size()) + " values");
                    for (const auto& v : table.children)
                        Line(nn + " " + qorrcja::Utf8(table.key) + " " + qorrcja::Utf8(v.key), Quoted(v.text));
                }
            } else {
                Line(nn, "unexpected node, " + std::to_string(node.length) + " bytes");
            }
        }
    }

    HMODULE m_;
    std::string out_;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: dump.exe LIBRARY OUTPUT\n");
        return 2;
    }
    auto file = qorrcja::ReadFileBytes(argv[1]);
    HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!file || !module) {
        fprintf(stderr, "dump: cannot read %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    Dump dump(module);
    try {
        dump.Resources();
        dump.Image(*file);
    } catch (const std::exception& e) {
        fprintf(stderr, "dump: %s\n", e.what());
        return 1;
    }
    FreeLibrary(module);
    HANDLE out = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    const std::string& text = dump.Text();
    bool ok = out != INVALID_HANDLE_VALUE &&
              WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    if (!ok) {
        fprintf(stderr, "dump: cannot write %ls\n", argv[2]);
        return 1;
    }
    return 0;
}
