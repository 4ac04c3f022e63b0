// The dump's style and flag names (tools/dump/style_names.cpp, numbers the
// dump keeps so that it builds natively) against the values the platform
// headers give the same names, and how a value is spelt: names in table
// order, a bit no name stands for left over in hex.
#include "reader/resource_types.h"
#include "tools/dump/style_names.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using qorrcja::dump::Flags;

// One row of the expected tables: the text the dump must use for a flag, and the number the
// platform headers give it. Rows are plain aggregates, so a table entry can also be written out by
// hand where the dump's text is not simply the macro's name, as for "SBS_TOPALIGN/LEFTALIGN", one
// text for two constants that share the value 2.
struct Name {
    // Compared by text with the dump's own name, so spelling, case and any dropped prefix must
    // match exactly.
    const char* name;
    uint32_t value;
};
// The # operator takes the argument before macro expansion, so N(WS_CHILD) gives the text
// "WS_CHILD" while the second use expands to 0x40000000. The cast brings header constants of
// differing integer types to the one type the rows hold, which brace initialisation would
// otherwise refuse for a negative constant.
#define N(x) {#x, static_cast<uint32_t>(x)}
// For tables whose names drop the common prefix: P(IMAGE_FILE_, DLL) gives the text "DLL" with the
// value of IMAGE_FILE_DLL. Pasting also lets 32BIT_MACHINE be passed, which is no identifier by
// itself but becomes one behind the prefix. As x is only an operand of # and ##, it is not
// expanded, even if some header defines a macro of that short name.
#define P(prefix, x) {#x, static_cast<uint32_t>(prefix##x)}

// Every name of every table, with the headers' value.
const std::map<std::string, std::vector<Name>> kHeaders = {
    {"dialog styles", {N(WS_POPUP), N(WS_CHILD), N(WS_MINIMIZE), N(WS_VISIBLE), N(WS_DISABLED), N(WS_CLIPSIBLINGS),
                       N(WS_CLIPCHILDREN), N(WS_MAXIMIZE), N(WS_CAPTION), N(WS_BORDER), N(WS_DLGFRAME),
                       N(WS_VSCROLL), N(WS_HSCROLL), N(WS_SYSMENU), N(WS_THICKFRAME), N(WS_MINIMIZEBOX),
                       N(WS_MAXIMIZEBOX), N(DS_ABSALIGN), N(DS_SYSMODAL), N(DS_3DLOOK), N(DS_FIXEDSYS),
                       N(DS_NOFAILCREATE), N(DS_LOCALEDIT), N(DS_SETFONT), N(DS_MODALFRAME), N(DS_NOIDLEMSG),
                       N(DS_SETFOREGROUND), N(DS_CONTROL), N(DS_CENTER), N(DS_CENTERMOUSE), N(DS_CONTEXTHELP)}},
    {"control styles", {N(WS_POPUP), N(WS_CHILD), N(WS_MINIMIZE), N(WS_VISIBLE), N(WS_DISABLED),
                        N(WS_CLIPSIBLINGS), N(WS_CLIPCHILDREN), N(WS_MAXIMIZE), N(WS_CAPTION), N(WS_BORDER),
                        N(WS_DLGFRAME), N(WS_VSCROLL), N(WS_HSCROLL), N(WS_SYSMENU), N(WS_THICKFRAME),
                        N(WS_GROUP), N(WS_TABSTOP)}},
    {"extended styles", {N(WS_EX_DLGMODALFRAME), N(WS_EX_NOPARENTNOTIFY), N(WS_EX_TOPMOST), N(WS_EX_ACCEPTFILES),
                         N(WS_EX_TRANSPARENT), N(WS_EX_MDICHILD), N(WS_EX_TOOLWINDOW), N(WS_EX_WINDOWEDGE),
                         N(WS_EX_CLIENTEDGE), N(WS_EX_CONTEXTHELP), N(WS_EX_RIGHT), N(WS_EX_RTLREADING),
                         N(WS_EX_LEFTSCROLLBAR), N(WS_EX_CONTROLPARENT), N(WS_EX_STATICEDGE), N(WS_EX_APPWINDOW),
                         N(WS_EX_LAYERED), N(WS_EX_NOINHERITLAYOUT), N(WS_EX_LAYOUTRTL), N(WS_EX_COMPOSITED),
                         N(WS_EX_NOACTIVATE)}},
    {"button", {N(BS_PUSHBUTTON), N(BS_DEFPUSHBUTTON), N(BS_CHECKBOX), N(BS_AUTOCHECKBOX), N(BS_RADIOBUTTON),
                N(BS_3STATE), N(BS_AUTO3STATE), N(BS_GROUPBOX), N(BS_USERBUTTON), N(BS_AUTORADIOBUTTON),
                N(BS_PUSHBOX), N(BS_OWNERDRAW), N(BS_CENTER), N(BS_LEFT), N(BS_RIGHT), N(BS_VCENTER), N(BS_TOP),
                N(BS_BOTTOM), N(BS_LEFTTEXT), N(BS_ICON), N(BS_BITMAP), N(BS_PUSHLIKE), N(BS_MULTILINE),
                N(BS_NOTIFY), N(BS_FLAT)}},
    {"static", {N(SS_LEFT), N(SS_CENTER), N(SS_RIGHT), N(SS_ICON), N(SS_BLACKRECT), N(SS_GRAYRECT),
                N(SS_WHITERECT), N(SS_BLACKFRAME), N(SS_GRAYFRAME), N(SS_WHITEFRAME), N(SS_USERITEM), N(SS_SIMPLE),
                N(SS_LEFTNOWORDWRAP), N(SS_OWNERDRAW), N(SS_BITMAP), N(SS_ENHMETAFILE), N(SS_ETCHEDHORZ),
                N(SS_ETCHEDVERT), N(SS_ETCHEDFRAME), N(SS_WORDELLIPSIS), N(SS_ENDELLIPSIS), N(SS_PATHELLIPSIS),
                N(SS_REALSIZECONTROL), N(SS_NOPREFIX), N(SS_NOTIFY), N(SS_CENTERIMAGE), N(SS_RIGHTJUST),
                N(SS_REALSIZEIMAGE), N(SS_SUNKEN), N(SS_EDITCONTROL)}},
    {"edit", {N(ES_LEFT), N(ES_CENTER), N(ES_RIGHT), N(ES_MULTILINE), N(ES_UPPERCASE), N(ES_LOWERCASE),
              N(ES_PASSWORD), N(ES_AUTOVSCROLL), N(ES_AUTOHSCROLL), N(ES_NOHIDESEL), N(ES_OEMCONVERT),
              N(ES_READONLY), N(ES_WANTRETURN), N(ES_NUMBER)}},
    {"list box", {N(LBS_NOTIFY), N(LBS_SORT), N(LBS_NOREDRAW), N(LBS_MULTIPLESEL), N(LBS_OWNERDRAWFIXED),
                  N(LBS_OWNERDRAWVARIABLE), N(LBS_HASSTRINGS), N(LBS_USETABSTOPS), N(LBS_NOINTEGRALHEIGHT),
                  N(LBS_MULTICOLUMN), N(LBS_WANTKEYBOARDINPUT), N(LBS_EXTENDEDSEL), N(LBS_DISABLENOSCROLL),
                  N(LBS_NODATA), N(LBS_NOSEL), N(LBS_COMBOBOX)}},
    {"combo box", {N(CBS_SIMPLE), N(CBS_DROPDOWN), N(CBS_DROPDOWNLIST), N(CBS_OWNERDRAWFIXED),
                   N(CBS_OWNERDRAWVARIABLE), N(CBS_AUTOHSCROLL), N(CBS_OEMCONVERT), N(CBS_SORT),
                   N(CBS_HASSTRINGS), N(CBS_NOINTEGRALHEIGHT), N(CBS_DISABLENOSCROLL), N(CBS_UPPERCASE),
                   N(CBS_LOWERCASE)}},
    {"scroll bar", {N(SBS_VERT), {"SBS_TOPALIGN/LEFTALIGN", SBS_TOPALIGN}, {"SBS_BOTTOMALIGN/RIGHTALIGN", SBS_BOTTOMALIGN},
                    N(SBS_SIZEBOX), N(SBS_SIZEGRIP)}},
    {"trackbar", {N(TBS_AUTOTICKS), N(TBS_VERT), N(TBS_TOP), N(TBS_BOTH), N(TBS_NOTICKS), N(TBS_ENABLESELRANGE),
                  N(TBS_FIXEDLENGTH), N(TBS_NOTHUMB), N(TBS_TOOLTIPS), N(TBS_REVERSED), N(TBS_DOWNISLEFT)}},
    {"list view", {N(LVS_ICON), N(LVS_REPORT), N(LVS_SMALLICON), N(LVS_LIST), N(LVS_SINGLESEL),
                   N(LVS_SHOWSELALWAYS), N(LVS_SORTASCENDING), N(LVS_SORTDESCENDING), N(LVS_SHAREIMAGELISTS),
                   N(LVS_NOLABELWRAP), N(LVS_AUTOARRANGE), N(LVS_EDITLABELS), N(LVS_OWNERDRAWFIXED),
                   N(LVS_ALIGNLEFT), N(LVS_OWNERDATA), N(LVS_NOSCROLL), N(LVS_NOCOLUMNHEADER),
                   N(LVS_NOSORTHEADER)}},
    {"tree view", {N(TVS_HASBUTTONS), N(TVS_HASLINES), N(TVS_LINESATROOT), N(TVS_EDITLABELS),
                   N(TVS_DISABLEDRAGDROP), N(TVS_SHOWSELALWAYS), N(TVS_RTLREADING), N(TVS_NOTOOLTIPS),
                   N(TVS_CHECKBOXES), N(TVS_TRACKSELECT), N(TVS_SINGLEEXPAND), N(TVS_INFOTIP),
                   N(TVS_FULLROWSELECT), N(TVS_NOSCROLL), N(TVS_NONEVENHEIGHT), N(TVS_NOHSCROLL)}},
    {"tab", {N(TCS_SCROLLOPPOSITE), N(TCS_BOTTOM), N(TCS_MULTISELECT), N(TCS_FLATBUTTONS), N(TCS_FORCEICONLEFT),
             N(TCS_FORCELABELLEFT), N(TCS_HOTTRACK), N(TCS_VERTICAL), N(TCS_BUTTONS), N(TCS_MULTILINE),
             N(TCS_FIXEDWIDTH), N(TCS_RAGGEDRIGHT), N(TCS_FOCUSONBUTTONDOWN), N(TCS_OWNERDRAWFIXED),
             N(TCS_TOOLTIPS), N(TCS_FOCUSNEVER)}},
    {"file flags", {N(VS_FF_DEBUG), N(VS_FF_PRERELEASE), N(VS_FF_PATCHED), N(VS_FF_PRIVATEBUILD),
                    N(VS_FF_INFOINFERRED), N(VS_FF_SPECIALBUILD)}},
    {"file characteristics", {P(IMAGE_FILE_, RELOCS_STRIPPED), P(IMAGE_FILE_, EXECUTABLE_IMAGE),
                              P(IMAGE_FILE_, LINE_NUMS_STRIPPED), P(IMAGE_FILE_, LOCAL_SYMS_STRIPPED),
                              P(IMAGE_FILE_, LARGE_ADDRESS_AWARE), P(IMAGE_FILE_, 32BIT_MACHINE),
                              P(IMAGE_FILE_, DEBUG_STRIPPED), P(IMAGE_FILE_, DLL), P(IMAGE_FILE_, BYTES_REVERSED_LO),
                              P(IMAGE_FILE_, REMOVABLE_RUN_FROM_SWAP), P(IMAGE_FILE_, NET_RUN_FROM_SWAP),
                              P(IMAGE_FILE_, SYSTEM), P(IMAGE_FILE_, UP_SYSTEM_ONLY),
                              P(IMAGE_FILE_, BYTES_REVERSED_HI)}},
    {"dll characteristics", {P(IMAGE_DLLCHARACTERISTICS_, HIGH_ENTROPY_VA), P(IMAGE_DLLCHARACTERISTICS_, DYNAMIC_BASE),
                             P(IMAGE_DLLCHARACTERISTICS_, FORCE_INTEGRITY), P(IMAGE_DLLCHARACTERISTICS_, NX_COMPAT),
                             P(IMAGE_DLLCHARACTERISTICS_, NO_ISOLATION), P(IMAGE_DLLCHARACTERISTICS_, NO_SEH),
                             P(IMAGE_DLLCHARACTERISTICS_, NO_BIND), P(IMAGE_DLLCHARACTERISTICS_, APPCONTAINER),
                             P(IMAGE_DLLCHARACTERISTICS_, WDM_DRIVER), P(IMAGE_DLLCHARACTERISTICS_, GUARD_CF),
                             P(IMAGE_DLLCHARACTERISTICS_, TERMINAL_SERVER_AWARE)}},
    {"section characteristics", {{"CODE", IMAGE_SCN_CNT_CODE}, {"INITIALIZED_DATA", IMAGE_SCN_CNT_INITIALIZED_DATA},
                                 {"UNINITIALIZED_DATA", IMAGE_SCN_CNT_UNINITIALIZED_DATA},
                                 P(IMAGE_SCN_, LNK_INFO), P(IMAGE_SCN_, LNK_REMOVE), P(IMAGE_SCN_, LNK_COMDAT),
                                 {"DISCARDABLE", IMAGE_SCN_MEM_DISCARDABLE}, {"NOT_CACHED", IMAGE_SCN_MEM_NOT_CACHED},
                                 {"NOT_PAGED", IMAGE_SCN_MEM_NOT_PAGED}, {"SHARED", IMAGE_SCN_MEM_SHARED},
                                 {"EXECUTE", IMAGE_SCN_MEM_EXECUTE}, {"READ", IMAGE_SCN_MEM_READ},
                                 {"WRITE", IMAGE_SCN_MEM_WRITE}}},
    {"menu flags", {N(MF_GRAYED), N(MF_DISABLED), N(MF_BITMAP), N(MF_CHECKED), N(MF_MENUBARBREAK),
                    N(MF_MENUBREAK), N(MF_OWNERDRAW), N(MF_HELP)}},
    {"menu types", {N(MFT_BITMAP), N(MFT_MENUBARBREAK), N(MFT_MENUBREAK), N(MFT_OWNERDRAW), N(MFT_RADIOCHECK),
                    N(MFT_SEPARATOR), N(MFT_RIGHTORDER), N(MFT_RIGHTJUSTIFY)}},
    {"menu states", {N(MFS_GRAYED), N(MFS_CHECKED), N(MFS_HILITE), N(MFS_DEFAULT)}},
    {"accelerator flags", {N(FVIRTKEY), N(FNOINVERT), N(FSHIFT), N(FCONTROL), N(FALT)}},
};

// The standard resource types by the headers' numbers, and the name the
// readers give each.
TEST(DumpNames, EveryStandardResourceTypeHasTheHeadersNumber)
{
    // The RT_ constants are small integers cast to string pointers, so LOWORD is what gets the
    // number back, for instance 1 for RT_CURSOR. The order matters: rows are compared by index
    // with the reader's list, so a type added there needs its row at the same position here.
    const std::vector<std::pair<uint16_t, const char*>> expected = {
        {LOWORD(RT_CURSOR), "cursor"}, {LOWORD(RT_BITMAP), "bitmap"}, {LOWORD(RT_ICON), "icon"},
        {LOWORD(RT_MENU), "menu"}, {LOWORD(RT_DIALOG), "dialog"}, {LOWORD(RT_STRING), "string"},
        {LOWORD(RT_FONTDIR), "fontdir"}, {LOWORD(RT_FONT), "font"}, {LOWORD(RT_ACCELERATOR), "accelerators"},
        {LOWORD(RT_RCDATA), "rcdata"}, {LOWORD(RT_MESSAGETABLE), "messagetable"},
        {LOWORD(RT_GROUP_CURSOR), "cursor-group"}, {LOWORD(RT_GROUP_ICON), "icon-group"},
        {LOWORD(RT_VERSION), "version"}, {LOWORD(RT_DLGINCLUDE), "dlginclude"}, {LOWORD(RT_PLUGPLAY), "plugplay"},
        {LOWORD(RT_VXD), "vxd"}, {LOWORD(RT_ANICURSOR), "anicursor"}, {LOWORD(RT_ANIICON), "aniicon"},
        {LOWORD(RT_HTML), "html"}, {LOWORD(RT_MANIFEST), "manifest"},
    };
    std::vector<std::pair<uint16_t, const char*>> got;
    for (const auto& t : qorrcja::StandardResourceTypes())
        got.push_back({t.id, t.name});
    // Has to be an ASSERT: the loop below indexes both vectors by the length of the expected one,
    // and would read past the end of a shorter list if the test went on.
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(expected[i].first, got[i].first);
        // Wrapping one side in std::string compares the characters; two const char* operands would
        // be compared as addresses.
        EXPECT_EQ(std::string(expected[i].second), got[i].second);
        // The lookup by number is a second way to the same name, so the list and the lookup are
        // held to agree.
        EXPECT_EQ(std::string(expected[i].second), qorrcja::ResourceTypeName(expected[i].first));
    }
    // 13 is a gap in the standard numbers, between cursor-group (12) and icon-group (14). A number
    // without a name is spelt "type-" and the number in decimal.
    EXPECT_EQ("type-13", qorrcja::ResourceTypeName(13));
}

TEST(DumpNames, EveryNameHasTheHeadersValue)
{
    // The loop walks the dump's tables only, so a header table with no counterpart there would go
    // unnoticed without this count.
    ASSERT_EQ(kHeaders.size(), qorrcja::dump::Tables().size());
    for (const auto& table : qorrcja::dump::Tables()) {
        SCOPED_TRACE(table.name);
        auto found = kHeaders.find(table.name);
        // Stops the test here, because the end iterator must not be dereferenced on the next line.
        ASSERT_NE(kHeaders.end(), found) << "no header table for " << table.name;
        const auto& names = found->second;
        // Catches a name the dump has but the header list lacks, which the loop below never looks
        // for. It is an EXPECT so that the loop still runs after a mismatch and can tell which
        // name is missing.
        EXPECT_EQ(names.size(), table.flags->size());
        for (const auto& n : names) {
            SCOPED_TRACE(n.name);
            // Found by name, not by position, so the rows above need not follow the dump's order.
            // The search does not stop at a match: if a table held a name twice, the later entry
            // would be the one checked.
            const qorrcja::dump::Flag* flag = nullptr;
            for (const auto& f : *table.flags)
                if (n.name == std::string(f.name))
                    flag = &f;
            // Guards the dereferences below. A missing name ends the whole test, so the names and
            // tables after it are not checked in that run.
            ASSERT_NE(nullptr, flag) << n.name << " is missing from the dump's table";
            // Besides the number, the mask is checked: with a value bit outside its mask, no input
            // masked that way could ever equal the value. Names whose value is 0, such as
            // BS_PUSHBUTTON, pass that second check with any mask.
            EXPECT_EQ(n.value, flag->value);
            // The value lies inside the bits the name stands for.
            EXPECT_EQ(flag->value, flag->value & flag->mask);
        }
    }
}

// This is where table order counts: WS_EX_STATICEDGE (0x20000) is given first, yet
// WS_EX_CLIENTEDGE (0x200) must be spelt first. Leftover bits come last, as one number of eight
// upper-case hex digits, and a value with neither names nor leftovers is a plain "0".
TEST(DumpNames, ValuesAreSpeltAsNamesThenLeftoverBitsInHex)
{
    using namespace qorrcja::dump;
    // Some names stand for a field of several bits, not for one bit. Button type 12 is 8 + 4, but
    // must come out as 0x0000000C and not as BS_USERBUTTON with BS_RADIOBUTTON. Likewise 0x2003 is
    // BS_AUTOCHECKBOX (3) with BS_MULTILINE, and 3 is not split into 1 and 2. A type of 0 is still
    // named where the table has a name for it, hence the SS_LEFT in front of SS_WORDELLIPSIS.
    struct Case {
        const char* what;
        // WS_CAPTION is 0x00C00000, that is WS_BORDER (0x00800000) and WS_DLGFRAME (0x00400000)
        // together. With both bits set only the caption may be named; with 0x00800000 alone, only
        // the border. SS_WORDELLIPSIS (0xC000) covers SS_ENDELLIPSIS (0x4000) and SS_PATHELLIPSIS
        // (0x8000) in the same way.
        uint32_t value;
        // The same number reads differently by table: 0 is "0" in kExStyles but "BS_PUSHBUTTON" in
        // kButton, so each case names its own.
        const Flags* flags;
        const char* expected;
    } cases[] = {
        {"nothing", 0, &kExStyles, "0"},
        {"names in table order", WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, &kExStyles, "WS_EX_CLIENTEDGE | WS_EX_STATICEDGE"},
        {"a bit no name stands for", WS_EX_CLIENTEDGE | 0x0800, &kExStyles, "WS_EX_CLIENTEDGE | 0x00000800"},
        {"only unnamed bits", 0x0800, &kExStyles, "0x00000800"},
        {"caption is both border bits", WS_POPUP | WS_CAPTION, &kDialogStyles, "WS_POPUP | WS_CAPTION"},
        {"one border bit", WS_CHILD | WS_BORDER, &kControlHigh, "WS_CHILD | WS_BORDER"},
        {"a type whose value is 0", 0, &kButton, "BS_PUSHBUTTON"},
        {"a type past the names", 12, &kButton, "0x0000000C"},
        {"a type and a bit", BS_AUTOCHECKBOX | BS_MULTILINE, &kButton, "BS_AUTOCHECKBOX | BS_MULTILINE"},
        {"a two-bit field", SS_WORDELLIPSIS | SS_NOPREFIX, &kStatic, "SS_LEFT | SS_WORDELLIPSIS | SS_NOPREFIX"},
        {"a static's unused bits", SS_ICON | 0x0020, &kStatic, "SS_ICON | 0x00000020"},
    };
    for (const auto& c : cases) {
        // The cases share one EXPECT line, so this text is what tells a failing one from the
        // others.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::string(c.expected), Named(c.value, *c.flags));
    }
}

}  // namespace
