// The table of standard resource type names.
#include "reader/resource_types.h"

namespace qorrcja {

const std::vector<StandardType>& StandardResourceTypes()
{
    static const std::vector<StandardType> types = {
        {kRtCursor, "cursor"},         {kRtBitmap, "bitmap"},
        {kRtIcon, "icon"},             {kRtMenu, "menu"},
        {kRtDialog, "dialog"},         {kRtString, "string"},
        {kRtFontDir, "fontdir"},       {kRtFont, "font"},
        {kRtAccelerator, "accelerators"}, {kRtRcData, "rcdata"},
        {kRtMessageTable, "messagetable"}, {kRtGroupCursor, "cursor-group"},
        {kRtGroupIcon, "icon-group"},  {kRtVersion, "version"},
        {kRtDlgInclude, "dlginclude"}, {kRtPlugPlay, "plugplay"},
        {kRtVxd, "vxd"},               {kRtAniCursor, "anicursor"},
        {kRtAniIcon, "aniicon"},       {kRtHtml, "html"},
        {kRtManifest, "manifest"},
    };
    return types;
}

std::string ResourceTypeName(uint16_t id)
{
    for (const auto& t : StandardResourceTypes())
        if (t.id == id)
            return t.name;
    return "type-" + std::to_string(id);
}

}  // namespace qorrcja
