// Pictures as a library stores them: device-independent bitmaps (header,
// masks, colour table, rows) in every header form Windows loads, and for
// icon and cursor images the same with a mask, or a PNG file.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

// The header forms, by their size (12, 40, 52, 56, 108, 124), and PNG.
enum class PictureFormat { Core, Info, V2, V3, V4, V5, Png };
// "core", "info", "v2", "v3", "v4", "v5", "png": the word the dump shows.
const char* FormatName(PictureFormat format);

// Compression values of the info header.
enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5,
                  kBiAlphaBitfields = 6 };
// "rgb", "rle8", "rle4", "bitfields", ...; the number for others.
std::string CompressionName(uint32_t compression);

struct Dib {
    PictureFormat format = PictureFormat::Info;
    uint32_t headerSize = 0;         // 0 for PNG
    int32_t width = 0, height = 0;   // height as stored (twice the picture for icons, negative top-down)
    bool topDown = false;            // rows stored from the top (a negative height)
    uint16_t planes = 0, bpp = 0;
    uint32_t compression = 0, clrUsed = 0;
    // Red, green, blue and alpha masks of 16- and 32-bit pixels: the stored
    // ones for bit fields, the implied ones otherwise (alpha 0 where pixels
    // carry none).
    uint32_t masks[4] = {0, 0, 0, 0};
    bool alpha = false;              // pixels carry an alpha channel
    std::vector<Colour> palette;
    size_t paletteAt = 0, paletteEntry = 4;   // offset of the colour table, bytes an entry
    int rows = 0;                    // picture rows (without the mask)
    size_t rowBytes = 0, pixels = 0, mask = 0, end = 0;   // offsets and size used
    std::vector<uint8_t> bytes;
    // Run-length pictures decoded to one palette index a pixel, top row
    // first (pixels a run leaves out are index 0).
    std::vector<uint8_t> decoded;

    // Whether At and Index can give pixels (not for PNG, whose pixels are
    // compressed by deflate).
    bool HasPixels() const { return format != PictureFormat::Png; }
    // Palette index of pixel (x, y), y counted from the top; 1 to 8 bits a pixel.
    uint32_t Index(int x, int y) const;
    Colour At(int x, int y) const;
    uint8_t Alpha(int x, int y) const;      // 255 where pixels carry no alpha
    bool Transparent(int x, int y) const;   // mask bit of icon and cursor images
};

// What drawing a picture may take: its pixels as 32-bit colours. The
// format allows sides of 2^31, and banners and toolbar strips are far wider
// than any screen, so a picture is refused for its size only where its
// decoded pixels would pass this budget (a 16384x16384 picture fits it).
constexpr uint64_t kPictureBudget = uint64_t(1) << 30;   // 1 GiB
constexpr uint64_t kMaxPicturePixels = kPictureBudget / 4;

// The bytes of one mask row: one bit a pixel, each row padded to 4 bytes.
inline uint64_t MaskRowBytes(uint64_t width) { return (width + 31) / 32 * 4; }

// Parses a packed bitmap; withMask for icon and cursor images, which may be
// PNG files instead. nullopt when the header is none Windows loads (1 to 32
// bits a pixel, no more pixels than kMaxPicturePixels, no more colours than
// the depth has, a compression the depth allows), a run-length picture does
// not decode or runs past a row's end, or the bytes are too short for what
// it says, the error says what and where (`base` being the bitmap's offset
// in its file).
Parsed<Dib> ParseDib(ByteView bytes, bool withMask, uint64_t base = 0);

}  // namespace qorrcja
