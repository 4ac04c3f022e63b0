// Icon and cursor group directories (the GRPICONDIR and GRPCURSORDIR the
// resource compiler stores for an ICON or CURSOR statement) and cursor
// images, whose picture follows a hot spot.
#pragma once

#include "reader/dib.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qorrcja {

// One entry of a group. Icon groups store width, height, colour count and a
// reserved byte in their first four bytes; cursor groups store width and
// height (twice the picture, with the mask) as two words there instead. An
// icon group's width or height byte of 0 stands for 256.
struct GroupEntry {
    int width = 0, height = 0;
    int colourCount = 0, reserved = 0;   // icon groups only
    uint16_t planes = 0, bitCount = 0;
    uint32_t bytes = 0;                  // size of the image resource
    uint16_t image = 0;                  // identifier of the RT_ICON or RT_CURSOR resource
};

struct GroupDirectory {
    uint16_t reserved = 0;
    uint16_t type = 0;                   // 1 for icons, 2 for cursors
    std::vector<GroupEntry> entries;     // stored order
};

// Parses a group directory; cursor tells which entry layout to read. The
// error when the bytes are shorter than the count of entries says (`base`
// being the group's file offset).
Parsed<GroupDirectory> ParseGroupDirectory(ByteView bytes, bool cursor, uint64_t base = 0);

// A cursor image: the hot spot, then a DIB with its mask.
struct CursorImage {
    uint16_t hotX = 0, hotY = 0;
    Dib dib;
};

// The error when the hot spot or the picture is malformed, as ParseDib says.
Parsed<CursorImage> ParseCursorImage(ByteView bytes, uint64_t base = 0);

}  // namespace qorrcja
