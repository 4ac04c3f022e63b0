// Device-independent bitmaps as the library stores them: bitmaps (header,
// colour table, rows) and icon and cursor images (the same, with a mask).
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qorrcja {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

struct Dib {
    uint32_t headerSize = 0;
    int32_t width = 0, height = 0;   // height as stored (twice the picture for icons)
    uint16_t planes = 0, bpp = 0;
    uint32_t compression = 0, clrUsed = 0;
    std::vector<Colour> palette;
    int rows = 0;                    // picture rows (without the mask)
    size_t rowBytes = 0, pixels = 0, mask = 0, end = 0;   // offsets and size used
    std::vector<uint8_t> bytes;

    // Pixel (x, y), y counted from the top.
    uint32_t Index(int x, int y) const;
    Colour At(int x, int y) const;
    bool Transparent(int x, int y) const;   // mask bit of icon and cursor images
};

// The bytes of one mask row: one bit a pixel, each row padded to 4 bytes.
inline uint64_t MaskRowBytes(uint64_t width) { return (width + 31) / 32 * 4; }

// Parses a packed bitmap; withMask for icon and cursor images. nullopt when
// the header is not one this library stores (a 40-byte header, 1 to 32 bits
// a pixel, at most 4096 pixels each way, no more colours than the depth
// has) or the bytes are too short for what it says; `error`, when given,
// then says what and where (`base` being the bitmap's offset in its file).
std::optional<Dib> ParseDib(const std::vector<uint8_t>& bytes, bool withMask, ParseError* error = nullptr,
                            uint64_t base = 0);

// A parsed bitmap as a .bmp file: the file header, then the packed bytes.
std::vector<uint8_t> BitmapFile(const Dib& dib);

}  // namespace qorrcja
