// Reader of packed device-independent bitmaps. Sizes are worked out in
// 64 bits, so no header field can make them wrap.
#include "reader/dib.h"

#include <cstring>

namespace qorrcja {

namespace {

Dib Read(const std::vector<uint8_t>& bytes, bool withMask, uint64_t base)
{
    ByteReader r(bytes, withMask ? "icon image" : "bitmap", base);
    r.Need(0, 40, "bitmap info header");
    Dib d;
    d.headerSize = r.U32(0);
    d.width = r.I32(4);
    d.height = r.I32(8);
    d.planes = r.U16(12);
    d.bpp = r.U16(14);
    d.compression = r.U32(16);
    d.clrUsed = r.U32(32);
    if (d.headerSize != 40)
        r.Fail(0, "header size " + std::to_string(d.headerSize) + ", not 40");
    if (d.width <= 0 || d.width > 4096)
        r.Fail(4, "width " + std::to_string(d.width) + " outside 1 to 4096");
    if (d.height <= 0 || d.height > (withMask ? 8192 : 4096))
        r.Fail(8, "height " + std::to_string(d.height) + " outside 1 to " + (withMask ? "8192" : "4096"));
    if (withMask && d.height % 2)
        r.Fail(8, "odd height " + std::to_string(d.height) + " for a picture and its mask");
    if (d.bpp != 1 && d.bpp != 4 && d.bpp != 8 && d.bpp != 16 && d.bpp != 24 && d.bpp != 32)
        r.Fail(14, std::to_string(d.bpp) + " bits a pixel");
    if (d.bpp <= 8 && d.clrUsed > (1u << d.bpp))
        r.Fail(32, "clrUsed " + std::to_string(d.clrUsed) + " is more than " + std::to_string(d.bpp) +
                       " bits a pixel can index");
    const uint64_t entries = d.bpp <= 8 ? (d.clrUsed ? d.clrUsed : 1u << d.bpp) : d.clrUsed;
    d.rows = withMask ? d.height / 2 : d.height;
    const uint64_t rowBytes = (uint64_t(d.width) * d.bpp + 31) / 32 * 4;
    const uint64_t pixels = 40 + 4 * entries;
    const uint64_t mask = pixels + rowBytes * uint64_t(d.rows);
    const uint64_t end = mask + (withMask ? MaskRowBytes(uint64_t(d.width)) * uint64_t(d.rows) : 0);
    if (pixels > bytes.size())
        r.Fail(40, "colour table of " + std::to_string(entries) + " entries runs past the end (" +
                       std::to_string(bytes.size()) + " bytes)");
    if (end > bytes.size())
        r.Fail(pixels, std::string(withMask ? "rows and mask need " : "rows need ") + std::to_string(end - pixels) +
                           " bytes, " + std::to_string(bytes.size() - pixels) + " left");
    d.rowBytes = static_cast<size_t>(rowBytes);
    d.pixels = static_cast<size_t>(pixels);
    d.mask = static_cast<size_t>(mask);
    d.end = static_cast<size_t>(end);
    for (uint64_t i = 0; i < entries; ++i)
        d.palette.push_back({bytes[40 + 4 * i + 2], bytes[40 + 4 * i + 1], bytes[40 + 4 * i]});
    d.bytes = bytes;
    return d;
}

}  // namespace

std::optional<Dib> ParseDib(const std::vector<uint8_t>& bytes, bool withMask, ParseError* error, uint64_t base)
{
    try {
        return Read(bytes, withMask, base);
    } catch (const ParseError& e) {
        if (error)
            *error = e;
        return std::nullopt;
    }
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
    size_t row = mask + (rows - 1 - y) * static_cast<size_t>(MaskRowBytes(static_cast<uint64_t>(width)));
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
    for (int i = 0; i < 4; ++i) {
        file[2 + i] = static_cast<uint8_t>(size >> 8 * i);
        file[10 + i] = static_cast<uint8_t>(rows >> 8 * i);
    }
    file.insert(file.end(), dib.bytes.begin(), dib.bytes.end());
    return file;
}

}  // namespace qorrcja
