// The platform's standard resource types by number, and the one name each
// has in the dump, the model and every tool that reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

enum ResourceTypeId : uint16_t {
    kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5, kRtString = 6, kRtFontDir = 7,
    kRtFont = 8, kRtAccelerator = 9, kRtRcData = 10, kRtMessageTable = 11, kRtGroupCursor = 12,
    kRtGroupIcon = 14, kRtVersion = 16, kRtDlgInclude = 17, kRtPlugPlay = 19, kRtVxd = 20, kRtAniCursor = 21,
    kRtAniIcon = 22, kRtHtml = 23, kRtManifest = 24
};

struct StandardType {
    uint16_t id;
    const char* name;       // the dump's word: "dialog"
    const char* constant;   // the platform's: "RT_DIALOG"
};
// Every standard type, in number order.
const std::vector<StandardType>& StandardResourceTypes();

// The standard type's name ("cursor", "icon-group", "messagetable"), or
// "type-N" for a number the platform gives no name.
std::string ResourceTypeName(uint16_t id);

}  // namespace qorrcja
