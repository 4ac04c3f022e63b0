// Icon and cursor group directories and cursor images.
#include "reader/icon_group.h"

namespace qorrcja {

// Both functions turn the bytes of a resource into plain structures and return either the result
// or an error. A group directory is a six-byte header followed by 14-byte entries, whose first
// four bytes are laid out differently for icons and cursors. A cursor image is a hot spot followed
// by a picture, which is left to ParseDib.
Parsed<GroupDirectory> ParseGroupDirectory(ByteView bytes, bool cursor, uint64_t base)
{
    constexpr uint64_t kHeader = 6, kEntry = 14;
    return Catch([&] {
        ByteReader r(bytes, cursor ? "cursor group" : "icon group", base);
        GroupDirectory dir;
        dir.reserved = r.U16(0);
        dir.type = r.U16(2);
        const uint64_t count = r.U16(4);
        // The table is checked as a whole before the loop, so a count too large for the data fails
        // here: three entries need 42 bytes after the six of the header.
        r.Need(kHeader, kEntry * count, ("directory of " + std::to_string(count) + " entries").c_str());
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t at = kHeader + kEntry * i;
            GroupEntry e;
            if (cursor) {
                e.width = r.U16(at);
                e.height = r.U16(at + 2);
            } else {
                e.width = r.U8(at) ? r.U8(at) : 256;
                e.height = r.U8(at + 1) ? r.U8(at + 1) : 256;
                e.colourCount = r.U8(at + 2);
                e.reserved = r.U8(at + 3);
            }
            e.planes = r.U16(at + 4);
            e.bitCount = r.U16(at + 6);
            e.bytes = r.U32(at + 8);
            e.image = r.U16(at + 12);
            dir.entries.push_back(e);
        }
        return dir;
    });
}

Parsed<CursorImage> ParseCursorImage(ByteView bytes, uint64_t base)
{
    if (bytes.size < 4)
        return ParseError("cursor image", base, "no room for the hot spot (" + std::to_string(bytes.size) + " bytes)");
    // The picture starts after the two hot spot words, so base moves on by 4 with it and errors
    // keep their file offsets.
    auto dib = ParseDib(bytes.Slice(4, bytes.size - 4), true, base + 4);
    if (!dib)
        return dib.error();
    CursorImage image;
    image.hotX = static_cast<uint16_t>(bytes.data[0] | bytes.data[1] << 8);
    image.hotY = static_cast<uint16_t>(bytes.data[2] | bytes.data[3] << 8);
    image.dib = std::move(*dib);
    return image;
}

}  // namespace qorrcja
