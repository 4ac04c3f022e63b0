// Reader of packed device-independent bitmaps.
#include "reader/dib.h"

#include <cstring>

namespace qorrcja {

template <class T>
static T Read(const std::vector<uint8_t>& b, size_t at)
{
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

std::optional<Dib> ParseDib(const std::vector<uint8_t>& bytes, bool withMask)
{
    if (bytes.size() < 40)
        return std::nullopt;
    Dib d;
    d.bytes = bytes;
    d.headerSize = Read<uint32_t>(bytes, 0);
    d.width = Read<int32_t>(bytes, 4);
    d.height = Read<int32_t>(bytes, 8);
    d.planes = Read<uint16_t>(bytes, 12);
    d.bpp = Read<uint16_t>(bytes, 14);
    d.compression = Read<uint32_t>(bytes, 16);
    d.clrUsed = Read<uint32_t>(bytes, 32);
    if (d.headerSize != 40 || d.width <= 0 || d.height <= 0 || d.width > 4096 || d.height > 4096)
        return std::nullopt;
    size_t entries = d.bpp <= 8 ? (d.clrUsed ? d.clrUsed : 1u << d.bpp) : d.clrUsed;
    d.rows = withMask ? d.height / 2 : d.height;
    d.rowBytes = (static_cast<size_t>(d.width) * d.bpp + 31) / 32 * 4;
    d.pixels = 40 + 4 * entries;
    d.mask = d.pixels + d.rowBytes * d.rows;
    d.end = d.mask + (withMask ? (static_cast<size_t>(d.width) + 31) / 32 * 4 * d.rows : 0);
    if (d.end > bytes.size())
        return std::nullopt;
    for (size_t i = 0; i < entries; ++i)
        d.palette.push_back({bytes[40 + 4 * i + 2], bytes[40 + 4 * i + 1], bytes[40 + 4 * i]});
    return d;
}

// Rows are stored from the bottom up.
uint32_t Dib::Index(int x, int y) const
{
    size_t row = pixels + (rows - 1 - y) * rowBytes;
    if (bpp == 8)
        return bytes[row + x];
    if (bpp == 4)
        return (bytes[row + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    return (bytes[row + x / 8] >> (7 - x % 8)) & 1;
}

Colour Dib::At(int x, int y) const
{
    if (bpp == 24) {
        size_t at = pixels + (rows - 1 - y) * rowBytes + 3 * x;
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
    uint32_t i = Index(x, y);
    return i < palette.size() ? palette[i] : Colour{1, 2, 3};
}

bool Dib::Transparent(int x, int y) const
{
    size_t row = mask + (rows - 1 - y) * ((static_cast<size_t>(width) + 31) / 32 * 4);
    return (bytes[row + x / 8] >> (7 - x % 8)) & 1;
}

std::vector<uint8_t> BitmapFile(const Dib& dib)
{
    // BITMAPFILEHEADER: "BM", the file's size, two reserved words and where
    // the rows start.
    constexpr size_t kFileHeader = 14;
    std::vector<uint8_t> file(kFileHeader);
    const uint32_t size = static_cast<uint32_t>(kFileHeader + dib.bytes.size());
    const uint32_t rows = static_cast<uint32_t>(kFileHeader + dib.pixels);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(file.data() + 2, &size, 4);
    std::memcpy(file.data() + 10, &rows, 4);
    file.insert(file.end(), dib.bytes.begin(), dib.bytes.end());
    return file;
}

}  // namespace qorrcja
