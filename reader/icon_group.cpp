// Icon and cursor group directories and cursor images.
#include "reader/icon_group.h"

#include <cstring>

namespace qorrcja {

namespace {

template <class T>
T Field(const std::vector<uint8_t>& b, size_t at)
{
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

}  // namespace

std::optional<GroupDirectory> ParseGroupDirectory(const std::vector<uint8_t>& bytes, bool cursor)
{
    constexpr size_t kHeader = 6, kEntry = 14;
    if (bytes.size() < kHeader)
        return std::nullopt;
    GroupDirectory dir;
    dir.reserved = Field<uint16_t>(bytes, 0);
    dir.type = Field<uint16_t>(bytes, 2);
    const size_t count = Field<uint16_t>(bytes, 4);
    if (bytes.size() < kHeader + kEntry * count)
        return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeader + kEntry * i;
        GroupEntry e;
        if (cursor) {
            e.width = Field<uint16_t>(bytes, at);
            e.height = Field<uint16_t>(bytes, at + 2);
        } else {
            e.width = bytes[at];
            e.height = bytes[at + 1];
            e.colourCount = bytes[at + 2];
            e.reserved = bytes[at + 3];
        }
        e.planes = Field<uint16_t>(bytes, at + 4);
        e.bitCount = Field<uint16_t>(bytes, at + 6);
        e.bytes = Field<uint32_t>(bytes, at + 8);
        e.image = Field<uint16_t>(bytes, at + 12);
        dir.entries.push_back(e);
    }
    return dir;
}

std::optional<CursorImage> ParseCursorImage(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    auto dib = ParseDib(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()), true);
    if (!dib)
        return std::nullopt;
    CursorImage image;
    image.hotX = Field<uint16_t>(bytes, 0);
    image.hotY = Field<uint16_t>(bytes, 2);
    image.dib = std::move(*dib);
    return image;
}

}  // namespace qorrcja
