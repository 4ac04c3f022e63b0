// The filled lists' expectations from the library's structure.
#include "support/filled_lists.h"

#include "support/library.h"

#include "zetdisplaycomres.h"

namespace qorrcja {

namespace {

std::vector<ListCase> BuildLists()
{
    return {
        {IDD_TV_PAGE, IDC_OUTPUT_MODE, {{IDS_TV_OUTPUT_MONITOR_ONLY, IDS_TV_OUTPUT_ALL_OFF}}},
        {IDD_TV_PAGE, IDC_TV_SCAN_MODE, {{IDS_SCAN_OVERSCAN, IDS_SCAN_UNDERSCAN}}},
        {IDD_TV_PAGE, IDC_TV_STANDARD, {{IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J}}},
        // The attributes the slider sets, the flicker filter last.
        {IDD_TV_PAGE, IDC_PICTURE_LIST,
         {{IDS_ATTR_GAMMA, IDS_ATTR_SHARPNESS}, {IDS_FLICKER_FILTER, IDS_FLICKER_FILTER}}},
        {IDD_TV_STANDARD_DETAILS, IDC_TV_STANDARD, {{IDS_STANDARD_PAL, IDS_STANDARD_NTSC_J}}},
        {IDD_TV_STANDARD_DETAILS, IDC_STANDARD_COUNTRY, {{IDS_COUNTRY_FIRST, IDS_COUNTRY_LAST}}},
        {IDD_SUPINFO_CONTACTS, IDC_REGION_LIST, {{IDS_REGION_0, IDS_REGION_2}}},
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, {{IDS_CONTACT_LABEL_WEB, IDS_CONTACT_LABEL_BBS_ISDN}}},
        {IDD_VIDEO_PAGE, IDC_PICTURE_LIST, {{IDS_ATTR_GAMMA, IDS_ATTR_SHARPNESS}}},
        {IDD_VIDEO_PAGE, IDC_VIDEO_SIGNAL, {{IDS_SIGNAL_COMPOSITE, IDS_SIGNAL_SVIDEO}}},
        {IDD_VIDEO_PAGE, IDC_VIDEO_STANDARD, {{IDS_STANDARD2_PAL_B, IDS_STANDARD2_NTSC_J}}},
        {IDD_LCD_PAGE, IDC_OUTPUT_MODE, {{IDS_LCD_OUTPUT_LCD_OFF, IDS_LCD_OUTPUT_LCD_ONLY}}},
        {IDD_OPT3D_PAGE, IDC_OPT3D_PROFILE_LIST, {{IDS_OPT3D_GLOBAL_NAME, IDS_OPT3D_GLOBAL_NAME}}},
        {IDD_OPT3D_PAGE, IDC_OPT3D_SWITCH_TREE, {{IDS_OPT3D_D3D_SWITCH_FIRST, IDS_OPT3D_D3D_SWITCH_LAST}}, true},
        // The findings that stand as sentences of their own.
        {IDD_INTEGRITY_RESULTS, IDC_RESULT_INFO_LIST,
         {{IDS_INTEGRITY_IRREGULAR_BUILDS, IDS_INTEGRITY_IRREGULAR_BUILDS},
          {IDS_INTEGRITY_SEVERAL_FOUND, IDS_INTEGRITY_ESSENTIAL_MISSING}}},
    };
}

std::vector<RowsCase> BuildRows()
{
    std::vector<RowsCase> rows;
    // Contacts: the first region's value of each label that the library
    // holds, and where the label has no value the note that there is none.
    RowsCase contacts{IDD_SUPINFO_CONTACTS, IDC_CONTACT_LIST, {}, {}};
    for (UINT label = IDS_CONTACT_LABEL_WEB; label <= IDS_CONTACT_LABEL_BBS_ISDN; ++label) {
        if (!StoredString(Library(), label))
            continue;
        UINT value = ContactValue(label, 0);
        contacts.labels.push_back(label);
        contacts.values.push_back(StoredString(Library(), value) ? value : IDS_SUPINFO_NO_INFORMATION);
    }
    rows.push_back(contacts);
    // Picture attributes at their defaults, the flicker filter at a level.
    rows.push_back({IDD_TV_PAGE, IDC_PICTURE_LIST,
                    {IDS_ATTR_GAMMA, IDS_ATTR_BRIGHTNESS, IDS_ATTR_CONTRAST, IDS_ATTR_SATURATION, IDS_ATTR_HUE,
                     IDS_ATTR_SHARPNESS, IDS_FLICKER_FILTER},
                    {IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT, IDS_TV_DEFAULT,
                     IDS_LEVEL_LOW}});
    rows.push_back({IDD_VIDEO_PAGE, IDC_PICTURE_LIST,
                    {IDS_ATTR_GAMMA, IDS_ATTR_BRIGHTNESS, IDS_ATTR_CONTRAST, IDS_ATTR_SATURATION, IDS_ATTR_HUE,
                     IDS_ATTR_SHARPNESS},
                    std::vector<UINT>(6, IDS_TV_DEFAULT)});
    return rows;
}

}  // namespace

const std::vector<ListCase>& FilledLists()
{
    static const std::vector<ListCase> lists = BuildLists();
    return lists;
}

const ListCase* FilledList(WORD dialog, int control)
{
    for (const ListCase& list : FilledLists()) {
        if (list.dialog == dialog && list.control == control)
            return &list;
    }
    return nullptr;
}

std::vector<std::wstring> ExpectedItems(const ListCase& list)
{
    std::vector<std::wstring> items;
    for (const auto& [first, last] : list.ranges) {
        for (UINT id = first; id <= last; ++id) {
            if (auto text = StoredString(Library(), id))
                items.push_back(list.switches ? SwitchLabel(*text) : *text);
        }
    }
    return items;
}

const std::vector<RowsCase>& FilledRows()
{
    static const std::vector<RowsCase> rows = BuildRows();
    return rows;
}

const RowsCase* FilledRow(WORD dialog, int control)
{
    for (const RowsCase& rows : FilledRows()) {
        if (rows.dialog == dialog && rows.control == control)
            return &rows;
    }
    return nullptr;
}

UINT ContactValue(UINT label, UINT region)
{
    return IDS_CONTACT_WEB_0 + 10 * (label - IDS_CONTACT_LABEL_WEB) + region;
}

std::wstring SwitchLabel(const std::wstring& stored)
{
    size_t slash = stored.find(L'\\');
    return slash == std::wstring::npos ? stored : stored.substr(slash + 1);
}

}  // namespace qorrcja
