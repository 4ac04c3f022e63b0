// The table of standard resource type names.
#include "reader/resource_types.h"

namespace qorrcja {

// Maps resource type numbers to short names through one table. The lookup scans it in order and,
// when no row matches, builds a name from the number, so it has an answer for every 16-bit id: 24
// gives "manifest".
const std::vector<StandardType>& StandardResourceTypes()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<StandardType> types = {
        {kRtCursor, "cursor", "RT_CURSOR"},
        {kRtBitmap, "bitmap", "RT_BITMAP"},
        {kRtIcon, "icon", "RT_ICON"},
        {kRtMenu, "menu", "RT_MENU"},
        {kRtDialog, "dialog", "RT_DIALOG"},
        {kRtString, "string", "RT_STRING"},
        {kRtFontDir, "fontdir", "RT_FONTDIR"},
        {kRtFont, "font", "RT_FONT"},
        {kRtAccelerator, "accelerators", "RT_ACCELERATOR"},
        {kRtRcData, "rcdata", "RT_RCDATA"},
        {kRtMessageTable, "messagetable", "RT_MESSAGETABLE"},
        {kRtGroupCursor, "cursor-group", "RT_GROUP_CURSOR"},
        {kRtGroupIcon, "icon-group", "RT_GROUP_ICON"},
        {kRtVersion, "version", "RT_VERSION"},
        {kRtDlgInclude, "dlginclude", "RT_DLGINCLUDE"},
        {kRtPlugPlay, "plugplay", "RT_PLUGPLAY"},
        {kRtVxd, "vxd", "RT_VXD"},
        {kRtAniCursor, "anicursor", "RT_ANICURSOR"},
        {kRtAniIcon, "aniicon", "RT_ANIICON"},
        {kRtHtml, "html", "RT_HTML"},
        {kRtManifest, "manifest", "RT_MANIFEST"},
    };
    return types;
}

std::string ResourceTypeName(uint16_t id)
{
    for (const auto& t : StandardResourceTypes())
        if (t.id == id)
            return t.name;
    // The table has gaps at 13, 15 and 18, so 13 gives "type-13".
    return "type-" + std::to_string(id);
}

}  // namespace qorrcja
